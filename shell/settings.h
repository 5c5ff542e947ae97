// Fixed settings of the program: its web addresses and the texts that name
// them. There is no settings file; these are the only values to change for
// another site.
#pragma once

// Opened by the link under the page.
#define VELMORA_SITE_URL L"https://velmora.example.org/"
// Opened by "Check for Updates".
#define VELMORA_UPDATE_PAGE_URL L"https://velmora.example.org/updates"
// Downloaded by "Update Calendar Data..." unless the value DataUpdateAddress
// under HKCU\Software\Velmora names another address (https, or http for a
// loopback address). The project publishes no data packages yet: this is
// where its release address goes.
#define VELMORA_DATA_UPDATE_URL L"https://velmora.example.org/data/velmora-data.vdp"
// Drawn under the page; 15 characters fit the 100-pixel boxes of the link
// in the link font.
#define VELMORA_SITE_LINK_TEXT u"velmora.example"
// The About box's web line and notice line (the resource script holds the
// same texts).
#define VELMORA_ABOUT_WEB_LINE "velmora.example.org"
#define VELMORA_ABOUT_NOTICE_LINE "Velmora developers, free software"

#ifdef _WIN32
inline constexpr const wchar_t* siteUrl = VELMORA_SITE_URL;
inline constexpr const wchar_t* updatePageUrl = VELMORA_UPDATE_PAGE_URL;
#endif
inline constexpr const char16_t* siteLinkText = VELMORA_SITE_LINK_TEXT;
