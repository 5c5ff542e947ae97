// Fixed settings of the program: its web addresses and the texts that name
// them. There is no settings file. The addresses follow the one build
// setting VELMORA_SITE (CMakeLists.txt); a build without it names none.
#pragma once

#include "velmora_site.h"

// Whether the build names the project's site.
inline constexpr bool siteNamed = sizeof(VELMORA_SITE_BASE) > sizeof(L"");
// Drawn under the page; 15 characters fit the 100-pixel boxes of the link
// in the link font.
#define VELMORA_SITE_LINK_TEXT u"velmora.example"
// The About box's web line and notice line (the resource script holds the
// same texts).
#define VELMORA_ABOUT_WEB_LINE "velmora.example.org"
#define VELMORA_ABOUT_NOTICE_LINE "Velmora developers, free software"

#ifdef _WIN32
// Opened by the link under the page; empty without a site.
inline constexpr const wchar_t* siteUrl = siteNamed ? VELMORA_SITE_BASE L"/" : L"";
// Opened by "Check for Updates".
inline constexpr const wchar_t* updatePageUrl = siteNamed ? VELMORA_SITE_BASE L"/updates" : L"";
// Downloaded by "Update Calendar Data..." unless the value DataUpdateAddress
// under HKCU\Software\Velmora names another address (https, or http for a
// loopback address).
inline constexpr const wchar_t* dataUpdateUrl = siteNamed ? VELMORA_SITE_BASE L"/data/velmora-data.vdp" : L"";
#endif
inline constexpr const char16_t* siteLinkText = VELMORA_SITE_LINK_TEXT;
