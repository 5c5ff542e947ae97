; Velmora's setup program: a per-user installation without administrator
; rights, in English or Persian after the system's language.
;
; Built by tools/release.sh, which passes
;   /DVERSION=x.y.z      the version of CMakeLists.txt
;   /DSTAGE=FOLDER       the files to install (Velmora.exe, the data files, the tools)
;   /DOUTFILE=FILE       the setup program to write
;   /DIDM_EXIT=N         the command id of the program's "Exit" (resources/resource_ids.h)
;   /DSITE_URL=URL       the program's web site (shell/settings.h)
;
; Command line of the setup program: /S silent, /STARTUP also selects
; "start at logon", /D=FOLDER the installation folder (last, unquoted).
; Uninstaller: /S silent.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Velmora"
!define PUBLISHER "Velmora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; The program's own startup entry: same key, value name and data as its
; "Add to Startup" writes when started from its shortcut.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Velmora"
; The one window of a running Velmora.
!define WINDOW_CLASS "calendar"
!define WINDOW_TITLE "Velmora"
!define SYNCHRONIZE 0x00100000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${STAGE}/calendar.ico"
!define MUI_UNICON "${STAGE}/calendar.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunVelmora)"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for systems in neither language; otherwise
; the setup program and the uninstaller take the system's.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"

LangString ProgramSection ${LANG_ENGLISH} "Velmora (program, data files and tools)"
LangString ProgramSection ${LANG_FARSI} "ولمورا (برنامه، پرونده‌های داده و ابزارها)"
LangString StartupSection ${LANG_ENGLISH} "Start Velmora at logon"
LangString StartupSection ${LANG_FARSI} "اجرای ولمورا هنگام ورود به ویندوز"
LangString RunVelmora ${LANG_ENGLISH} "Start Velmora"
LangString RunVelmora ${LANG_FARSI} "اجرای ولمورا"

!macro VERSION_KEYS LANG DESCRIPTION COPYRIGHT
  VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${COPYRIGHT}"
!macroend
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "Velmora setup" "Copyright (C) Velmora developers, free software"
!insertmacro VERSION_KEYS ${LANG_FARSI} "نصب ولمورا" "حق نشر (C) توسعه‌دهندگان ولمورا، نرم‌افزار آزاد"

Var WasRunning

; Ends a running Velmora as its "Exit" command does (closing the window only
; hides it in the notification area) and waits for the process to end, so
; that its files can be replaced or removed. Sets WasRunning to 1 when one ran.
!macro CLOSE_RUNNING_VELMORA PREFIX
Function ${PREFIX}closeRunningVelmora
  StrCpy $WasRunning 0
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}" "${WINDOW_TITLE}"
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    StrCpy $WasRunning 1
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1) i'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2'
    SendMessage $0 ${WM_COMMAND} ${IDM_EXIT} 0 /TIMEOUT=5000
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i 15000) i'
      System::Call 'kernel32::CloseHandle(p r2)'
    ${Else}
      Sleep 500
    ${EndIf}
    IntOp $3 $3 + 1
    ${If} $3 > 5
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_VELMORA ""
!insertmacro CLOSE_RUNNING_VELMORA "un."

Section "$(ProgramSection)" ProgramSectionId
  SectionIn RO
  Call closeRunningVelmora
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${STAGE}/Velmora.exe"
  File "${STAGE}/calendar.ini"
  File "${STAGE}/events.ini"
  File "${STAGE}/official-occasions.txt"
  File "${STAGE}/content.htm"
  File "${STAGE}/velmora-convert.exe"
  File "${STAGE}/velmora-page.exe"
  File "${STAGE}/velmora-ics.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\Velmora.exe" "" "$INSTDIR\Velmora.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${SITE_URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmora.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The command line the program stores when started from its shortcut: the
; quoted path of Velmora.exe.
Section /o "$(StartupSection)" StartupSectionId
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\Velmora.exe"'
SectionEnd

; A Velmora that the installation ended starts again from the new files.
Section "-restart"
  ${If} $WasRunning = 1
    Exec '"$INSTDIR\Velmora.exe"'
  ${EndIf}
SectionEnd

; /STARTUP on the command line selects "start at logon" (for /S).
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTUP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${StartupSectionId}
  ${EndIf}
FunctionEnd

; Deletes the startup value under ROOT when it starts this installation's
; Velmora.exe; a value of another copy stays.
!macro REMOVE_STARTUP_VALUE ROOT
  ClearErrors
  ReadRegStr $0 ${ROOT} "${RUN_KEY}" "${RUN_VALUE}"
  ${IfNot} ${Errors}
    StrCpy $1 '"$INSTDIR\Velmora.exe"'
    StrLen $2 $1
    StrCpy $3 $0 $2
    StrCpy $4 "$INSTDIR\Velmora.exe"
    StrLen $5 $4
    StrCpy $6 $0 $5
    ${If} $3 == $1
    ${OrIf} $6 == $4
      DeleteRegValue ${ROOT} "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}
!macroend

Section "Uninstall"
  Call un.closeRunningVelmora
  Delete "$INSTDIR\Velmora.exe"
  Delete "$INSTDIR\calendar.ini"
  Delete "$INSTDIR\events.ini"
  Delete "$INSTDIR\official-occasions.txt"
  Delete "$INSTDIR\content.htm"
  Delete "$INSTDIR\velmora-convert.exe"
  Delete "$INSTDIR\velmora-page.exe"
  Delete "$INSTDIR\velmora-ics.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The Programs folder the installation may have created, when empty.
  ${GetParent} "$INSTDIR" $0
  ${If} $0 == "$LOCALAPPDATA\Programs"
    RMDir "$0"
  ${EndIf}
  Delete "$SMPROGRAMS\Velmora.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  !insertmacro REMOVE_STARTUP_VALUE HKCU
  !insertmacro REMOVE_STARTUP_VALUE HKLM
SectionEnd
