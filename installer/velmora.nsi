; Velmora's setup program and uninstaller: a per-user installation without
; administrator rights, in English or Persian after the system's language.
;
; Built by tools/release.sh in two passes:
;   /DUNINSTALLER_WRITER=FILE   first pass: FILE is a program that only writes
;                               the uninstaller (uninstall.exe) beside itself;
;                               run once, the uninstaller it wrote can be signed
;                               and carries its own version resource
;   /DOUTFILE=FILE              second pass: the setup program, which installs
;                               STAGE/uninstall.exe as the other files
; and in both
;   /DVERSION=x.y.z      the version of CMakeLists.txt
;   /DSTAGE=FOLDER       the files to install (Velmora.exe, the data files, the tools)
;   /DIDM_EXIT=N         the command id of the program's "Exit" (resources/resource_ids.h)
;   /DSITE_URL=URL       the program's web site (shell/settings.h)
;
; Command line of the setup program: /S silent, /STARTUP also selects
; "start at logon", /DOWNGRADE allows a silent run to replace a newer
; version, /D=FOLDER the installation folder (last, unquoted).
; Uninstaller: /S silent.
; Exit status of both: 0 done, 1 cancelled by the user, 2 failed (the reason
; goes to standard error and, in the wizard, to a message); nothing is
; changed then, and a Velmora the run ended is started again.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Velmora"
!define PUBLISHER "Velmora developers"
!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Velmora"
; The program's own startup entry: same key, value name and data as its
; "Add to Startup" writes when started from its shortcut.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Velmora"
; The one window of a running Velmora.
!define WINDOW_CLASS "calendar"
!define WINDOW_TITLE "Velmora"
; OpenProcess rights: wait for the process and read its image's path.
!define PROCESS_WAIT_AND_QUERY 0x00101000
!define WAIT_OBJECT_0 0
; How long a Velmora gets to answer "Exit" and then to end.
!define EXIT_ANSWER_MS 5000
!define EXIT_WAIT_MS 10000
; Enough for every Velmora window there can be: one per copy of the program.
!define MAX_WINDOWS 32
!define EXIT_FAILED 2
; Side folders inside the installation: the new files before they are
; swapped in, the replaced or removed ones until the swap is complete.
!define NEW_FILES "~velmora-new"
!define OLD_FILES "~velmora-old"
; Separates the entries of the recorded lists ("|" is never in a path).
!define LIST_SEPARATOR "|"

!ifdef UNINSTALLER_WRITER
  OutFile "${UNINSTALLER_WRITER}"
  SilentInstall silent
!else
  OutFile "${OUTFILE}"
!endif
Name "$(ProductName)"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "$(ProductName) ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${STAGE}/calendar.ico"
!define MUI_UNICON "${STAGE}/calendar.ico"

!ifndef UNINSTALLER_WRITER
  !define MUI_COMPONENTSPAGE_NODESC
  !define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
  !define MUI_FINISHPAGE_RUN_TEXT "$(RunVelmora)"
  !define MUI_PAGE_CUSTOMFUNCTION_LEAVE checkFolder
  !insertmacro MUI_PAGE_DIRECTORY
  !insertmacro MUI_PAGE_COMPONENTS
  !insertmacro MUI_PAGE_INSTFILES
  !insertmacro MUI_PAGE_FINISH
!else
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
!endif

; The first language is the one for systems in neither language; otherwise
; the setup program and the uninstaller take the system's.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"

; The Persian texts name the program in Persian script, so that no line mixes
; scripts: in a right-to-left line a Latin name lands at the wrong end.
; Sizes as one word ("مگابایت"), which the narrow size label never breaks in two.
LangString ^Byte ${LANG_FARSI} "بایت"
LangString ProductName ${LANG_ENGLISH} "Velmora"
LangString ProductName ${LANG_FARSI} "ولمورا"
LangString ProgramSection ${LANG_ENGLISH} "Velmora (program, data files and tools)"
LangString ProgramSection ${LANG_FARSI} "ولمورا (برنامه، پرونده‌های داده و ابزارها)"
LangString StartupSection ${LANG_ENGLISH} "Start Velmora at logon"
LangString StartupSection ${LANG_FARSI} "اجرای ولمورا هنگام ورود به ویندوز"
LangString RunVelmora ${LANG_ENGLISH} "Start Velmora"
LangString RunVelmora ${LANG_FARSI} "اجرای ولمورا"
LangString FilesInUse ${LANG_ENGLISH} "These files of Velmora are in use, close the programs that use them and try again:"
LangString FilesInUse ${LANG_FARSI} "این پرونده‌های ولمورا در حال استفاده‌اند؛ برنامه‌هایی را که از آن‌ها استفاده می‌کنند ببندید و دوباره امتحان کنید:"
LangString VelmoraHangs ${LANG_ENGLISH} "Velmora does not respond to Exit and does not end. End it (Task Manager) and try again. Process:"
LangString VelmoraHangs ${LANG_FARSI} "ولمورا به فرمان خروج پاسخ نمی‌دهد و بسته نمی‌شود. آن را با Task Manager ببندید و دوباره امتحان کنید. فرایند:"
LangString CopyFailed ${LANG_ENGLISH} "The new files could not be written, nothing was changed. Folder:"
LangString CopyFailed ${LANG_FARSI} "پرونده‌های تازه نوشته نشدند و چیزی تغییر نکرد. پوشه:"
LangString SwapFailed ${LANG_ENGLISH} "A file could not be replaced, the previous files were put back:"
LangString SwapFailed ${LANG_FARSI} "یک پرونده جایگزین نشد و پرونده‌های پیشین برگردانده شدند:"
LangString RemoveFailed ${LANG_ENGLISH} "A file could not be removed, the installation was left as it was:"
LangString RemoveFailed ${LANG_FARSI} "یک پرونده پاک نشد و نصب دست‌نخورده ماند:"
LangString Downgrade ${LANG_ENGLISH} "A newer Velmora is installed. Replace it with this older version?$\r$\nInstalled, then this setup:"
LangString Downgrade ${LANG_FARSI} "نسخهٔ تازه‌تری از ولمورا نصب است. آن را با این نسخهٔ قدیمی‌تر جایگزین کنید؟$\r$\nنسخهٔ نصب‌شده و نسخهٔ این برنامهٔ نصب:"
LangString DowngradeRefused ${LANG_ENGLISH} "A newer Velmora is installed; a silent run replaces it only with /DOWNGRADE. Installed, then this setup:"
LangString DowngradeRefused ${LANG_FARSI} "نسخهٔ تازه‌تری از ولمورا نصب است؛ اجرای بی‌صدا فقط با /DOWNGRADE آن را جایگزین می‌کند. نسخهٔ نصب‌شده و نسخهٔ این برنامهٔ نصب:"
LangString OtherCopyFailed ${LANG_ENGLISH} "Velmora is installed in another folder and its uninstaller failed, nothing was changed. Uninstall it first:"
LangString OtherCopyFailed ${LANG_FARSI} "ولمورا در پوشهٔ دیگری نصب است و حذف آن ناموفق بود؛ چیزی تغییر نکرد. نخست آن را حذف کنید:"
LangString OtherCopyMoves ${LANG_ENGLISH} "Velmora is installed in another folder. That installation is removed first, and Velmora is installed here. Installed in:"
LangString OtherCopyMoves ${LANG_FARSI} "ولمورا در پوشهٔ دیگری نصب است. نخست آن نصب حذف می‌شود و ولمورا در این پوشه نصب می‌شود. پوشهٔ کنونی:"

!macro VERSION_KEYS LANG NAME DESCRIPTION COMPANY COPYRIGHT FILE
  VIAddVersionKey /LANG=${LANG} "ProductName" "${NAME}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${COMPANY}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${LANG} "OriginalFilename" "${FILE}.exe"
  VIAddVersionKey /LANG=${LANG} "InternalName" "${FILE}"
!macroend
!ifdef UNINSTALLER_WRITER
  !define ENGLISH_DESCRIPTION "Velmora uninstaller"
  !define PERSIAN_DESCRIPTION "حذف ولمورا"
  !define FILE_NAME "uninstall"
!else
  !define ENGLISH_DESCRIPTION "Velmora setup"
  !define PERSIAN_DESCRIPTION "نصب ولمورا"
  !define FILE_NAME "Velmora-${VERSION}-setup"
!endif
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${PRODUCT}" "${ENGLISH_DESCRIPTION}" "${PUBLISHER}" \
  "Copyright (C) Velmora developers, free software" "${FILE_NAME}"
!insertmacro VERSION_KEYS ${LANG_FARSI} "ولمورا" "${PERSIAN_DESCRIPTION}" "توسعه‌دهندگان ولمورا" \
  "حق نشر (C) توسعه‌دهندگان ولمورا، نرم‌افزار آزاد" "${FILE_NAME}"

; Every file of an installation, the uninstaller last.
!macro FOR_EACH_FILE MACRO
  !insertmacro ${MACRO} "Velmora.exe"
  !insertmacro ${MACRO} "calendar.ini"
  !insertmacro ${MACRO} "events.ini"
  !insertmacro ${MACRO} "official-occasions.txt"
  !insertmacro ${MACRO} "content.htm"
  !insertmacro ${MACRO} "content-en.htm"
  !insertmacro ${MACRO} "velmora-convert.exe"
  !insertmacro ${MACRO} "velmora-page.exe"
  !insertmacro ${MACRO} "velmora-ics.exe"
  !insertmacro ${MACRO} "uninstall.exe"
!macroend

Var WasRunning   ; 1 when this run ended a Velmora
Var Failure      ; why the run failed, empty while it goes well
Var Busy         ; the files that cannot be replaced or removed
Var CloseDir     ; the installation whose Velmora is ended

; ---------------------------------------------------------------------------
; Shared by the setup program and the uninstaller (PREFIX "" or "un.").
; ---------------------------------------------------------------------------
!macro SHARED_FUNCTIONS PREFIX

; Ends the Velmora whose process runs CloseDir\Velmora.exe, as its "Exit"
; command does (closing the window only hides it in the notification area),
; and waits a bounded time for it to end. Windows of other programs and of
; Velmoras elsewhere (a portable copy) are left alone. Sets WasRunning to 1
; when it ended one, Failure when one does not end.
Function ${PREFIX}endOwnVelmora
  System::Call 'kernel32::GetLongPathNameW(w "$CloseDir\Velmora.exe", w .r7, i ${NSIS_MAX_STRLEN}) i .r8'
  ${If} $8 = 0
    StrCpy $7 "$CloseDir\Velmora.exe"
  ${EndIf}
  StrCpy $6 0    ; the window after which to look
  StrCpy $9 0    ; windows looked at
  ${Do}
    FindWindow $0 "${WINDOW_CLASS}" "${WINDOW_TITLE}" 0 $6
    ${If} $0 = 0
    ${OrIf} $9 >= ${MAX_WINDOWS}
      ${Break}
    ${EndIf}
    IntOp $9 $9 + 1
    StrCpy $6 $0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1) i'
    System::Call 'kernel32::OpenProcess(i ${PROCESS_WAIT_AND_QUERY}, i 0, i r1) p .r2'
    ${If} $2 P= 0
      ${Continue}
    ${EndIf}
    System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN}) i .r4'
    ${If} $4 <> 0
    ${AndIf} $3 == $7
      StrCpy $WasRunning 1
      SendMessage $0 ${WM_COMMAND} ${IDM_EXIT} 0 /TIMEOUT=${EXIT_ANSWER_MS}
      System::Call 'kernel32::WaitForSingleObject(p r2, i ${EXIT_WAIT_MS}) i .r5'
      ${If} $5 <> ${WAIT_OBJECT_0}
        StrCpy $Failure "$(VelmoraHangs) $1"
        System::Call 'kernel32::CloseHandle(p r2)'
        ${Break}
      ${EndIf}
      ; The window is gone: look again from the first.
      StrCpy $6 0
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
  ${Loop}
FunctionEnd

; Starts again the Velmora this run ended.
Function ${PREFIX}restartVelmora
  ${If} $WasRunning = 1
  ${AndIf} ${FileExists} "$INSTDIR\Velmora.exe"
    Exec '"$INSTDIR\Velmora.exe"'
    StrCpy $WasRunning 0
  ${EndIf}
FunctionEnd

; Failure as one line of UTF-8 on standard error, for a silent run started
; from a console or a script.
Function ${PREFIX}writeFailure
  System::Call 'kernel32::AttachConsole(i -1) i'
  System::Call 'kernel32::GetStdHandle(i -12) p .r0'
  ${If} $0 P<> 0
    StrCpy $1 "$(ProductName): $Failure$\r$\n"
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r1, i -1, p 0, i 0, p 0, p 0) i .r2'
    System::Alloc $2
    Pop $3
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r1, i -1, p r3, i r2, p 0, p 0) i'
    IntOp $2 $2 - 1
    System::Call 'kernel32::WriteFile(p r0, p r3, i r2, *i 0, p 0) i'
    System::Free $3
  ${EndIf}
FunctionEnd

; Ends the run as failed: exit status, the reason where the user reads it,
; Velmora started again.
Function ${PREFIX}fail
  SetErrorLevel ${EXIT_FAILED}
  Call ${PREFIX}writeFailure
  MessageBox MB_OK|MB_ICONSTOP "$Failure" /SD IDOK
  Call ${PREFIX}restartVelmora
  Abort
FunctionEnd

!macroend

; Adds NAME to Busy when INSTDIR\NAME exists and cannot be opened for
; writing: a running program's image, or a file another program holds.
!macro CHECK_REPLACEABLE NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
  ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH
    ClearErrors
    FileOpen $0 "$INSTDIR\${NAME}" a
    ${If} ${Errors}
      StrCpy $Busy "$Busy ${NAME}"
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
!macroend

; Removes the startup value under ROOT when it starts the Velmora.exe of
; FOLDER; a value of another copy stays.
!macro REMOVE_STARTUP_VALUE ROOT FOLDER
  ClearErrors
  ReadRegStr $0 ${ROOT} "${RUN_KEY}" "${RUN_VALUE}"
  ${IfNot} ${Errors}
    StrCpy $1 '"${FOLDER}\Velmora.exe"'
    StrLen $2 $1
    StrCpy $3 $0 $2
    StrCpy $4 "${FOLDER}\Velmora.exe"
    StrLen $5 $4
    StrCpy $6 $0 $5
    ${If} $3 == $1
    ${OrIf} $6 == $4
      DeleteRegValue ${ROOT} "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}
!macroend

!ifndef UNINSTALLER_WRITER
; ---------------------------------------------------------------------------
; The setup program.
; ---------------------------------------------------------------------------
!insertmacro SHARED_FUNCTIONS ""

Var OldDir         ; the folder of the installation there is, if any
Var OldVersion
Var CreatedFolders ; the folders this installation made, deepest first
Var CreatedKeys    ; the registry keys it made (under HKCU)

; Moves INSTDIR\NAME aside and the new file in; on the first failure sets
; the error flag and does nothing more.
!macro SWAP_IN NAME
  ${IfNot} ${Errors}
    ${If} ${FileExists} "$INSTDIR\${NAME}"
      Rename "$INSTDIR\${NAME}" "$INSTDIR\${OLD_FILES}\${NAME}"
    ${EndIf}
    ${IfNot} ${Errors}
      Rename "$INSTDIR\${NEW_FILES}\${NAME}" "$INSTDIR\${NAME}"
    ${EndIf}
    ${If} ${Errors}
      StrCpy $Busy "${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; Undoes SWAP_IN of NAME, whether it ran, ran half or not at all.
!macro SWAP_BACK NAME
  ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${NAME}"
    Delete "$INSTDIR\${NAME}"
    Rename "$INSTDIR\${OLD_FILES}\${NAME}" "$INSTDIR\${NAME}"
  ${ElseIfNot} ${FileExists} "$INSTDIR\${NEW_FILES}\${NAME}"
    Delete "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

; The folders from INSTDIR up that do not exist yet, deepest first.
Function findMissingFolders
  StrCpy $CreatedFolders ""
  StrCpy $0 $INSTDIR
  ${Do}
    ${If} ${FileExists} "$0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $CreatedFolders "$CreatedFolders$0${LIST_SEPARATOR}"
    ${GetParent} $0 $1
    ${If} $1 == ""
    ${OrIf} $1 == $0
      ${Break}
    ${EndIf}
    StrCpy $0 $1
  ${Loop}
FunctionEnd

; Adds KEY to CreatedKeys when it does not exist under HKCU.
!macro RECORD_MISSING_KEY KEY
  ClearErrors
  EnumRegKey $0 HKCU "${KEY}" 0
  ${If} ${Errors}
    StrCpy $CreatedKeys "$CreatedKeys${KEY}${LIST_SEPARATOR}"
  ${EndIf}
!macroend

; Removes the installation in OldDir (another folder) with its own
; uninstaller, so that no copy is left without an entry in Apps.
Function removeOtherCopy
  ${If} $OldDir == ""
  ${OrIf} $OldDir == $INSTDIR
  ${OrIfNot} ${FileExists} "$OldDir\uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "$(OtherCopyMoves) $OldDir"
  StrCpy $CloseDir $OldDir
  Call endOwnVelmora
  ${If} $Failure != ""
    Call fail
  ${EndIf}
  ClearErrors
  ExecWait '"$OldDir\uninstall.exe" /S _?=$OldDir' $0
  ${If} ${Errors}
  ${OrIf} $0 <> 0
    StrCpy $Failure "$(OtherCopyFailed) $OldDir"
    Call fail
  ${EndIf}
  ; Run in place, the uninstaller cannot remove itself.
  Delete "$OldDir\uninstall.exe"
  RMDir "$OldDir"
FunctionEnd

Section "$(ProgramSection)" ProgramSectionId
  SectionIn RO
  StrCpy $Failure ""
  Call removeOtherCopy
  StrCpy $CloseDir $INSTDIR
  Call endOwnVelmora
  ${If} $Failure != ""
    Call fail
  ${EndIf}

  StrCpy $Busy ""
  !insertmacro FOR_EACH_FILE CHECK_REPLACEABLE
  ${If} $Busy != ""
    StrCpy $Failure "$(FilesInUse)$Busy"
    Call fail
  ${EndIf}

  ; What this installation makes, recorded for the uninstaller; an update
  ; keeps what the first installation recorded.
  Call findMissingFolders
  StrCpy $CreatedKeys ""
  !insertmacro RECORD_MISSING_KEY "${UNINSTALL_PARENT}"
  !insertmacro RECORD_MISSING_KEY "${RUN_KEY}"
  ${If} $OldDir == $INSTDIR
    ClearErrors
    ReadRegStr $CreatedFolders HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    ReadRegStr $CreatedKeys HKCU "${UNINSTALL_KEY}" "CreatedKeys"
    ; An installation that recorded nothing: its own folder only.
    ${If} ${Errors}
      StrCpy $CreatedFolders "$INSTDIR${LIST_SEPARATOR}"
    ${EndIf}
  ${EndIf}

  ; The new files go beside the installation first, then replace it file by
  ; file; a failure puts the previous files back.
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"
  CreateDirectory "$INSTDIR\${OLD_FILES}"
  SetOutPath "$INSTDIR\${NEW_FILES}"
  SetOverwrite try
  ClearErrors
  File "${STAGE}/Velmora.exe"
  File "${STAGE}/calendar.ini"
  File "${STAGE}/events.ini"
  File "${STAGE}/official-occasions.txt"
  File "${STAGE}/content.htm"
  File "${STAGE}/content-en.htm"
  File "${STAGE}/velmora-convert.exe"
  File "${STAGE}/velmora-page.exe"
  File "${STAGE}/velmora-ics.exe"
  File "${STAGE}/uninstall.exe"
  SetOutPath "$INSTDIR"
  ${If} ${Errors}
    RMDir /r "$INSTDIR\${NEW_FILES}"
    RMDir /r "$INSTDIR\${OLD_FILES}"
    StrCpy $Failure "$(CopyFailed) $INSTDIR"
    Call fail
  ${EndIf}
  ClearErrors
  !insertmacro FOR_EACH_FILE SWAP_IN
  ${If} ${Errors}
    !insertmacro FOR_EACH_FILE SWAP_BACK
    RMDir /r "$INSTDIR\${NEW_FILES}"
    RMDir /r "$INSTDIR\${OLD_FILES}"
    StrCpy $Failure "$(SwapFailed) $Busy"
    Call fail
  ${EndIf}
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"

  CreateShortcut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\Velmora.exe" "" "$INSTDIR\Velmora.exe" 0

  ; The entry in Apps, written once the files on disk are the new ones.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${SITE_URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmora.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; Run in place (_?=), so that its exit status is the uninstallation's and
  ; no copy of it is left in the temporary folder.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedFolders" "$CreatedFolders"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedKeys" "$CreatedKeys"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The command line the program stores when started from its shortcut: the
; quoted path of Velmora.exe. Unticked, a value that starts this
; installation's Velmora is removed.
Section /o "$(StartupSection)" StartupSectionId
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\Velmora.exe"'
SectionEnd

Section "-startup off"
  ${IfNot} ${SectionIsSelected} ${StartupSectionId}
    !insertmacro REMOVE_STARTUP_VALUE HKCU "$INSTDIR"
  ${EndIf}
SectionEnd

; A Velmora that the installation ended starts again from the new files.
Section "-restart"
  Call restartVelmora
SectionEnd

; An update keeps the folder; a newer installed version is replaced only when
; the user says so (/DOWNGRADE in a silent run); "start at logon" is shown as
; it is.
Function .onInit
  StrCpy $WasRunning 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTUP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${StartupSectionId}
  ${EndIf}

  ReadRegStr $OldDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $OldDir != ""
  ${AndIfNot} ${FileExists} "$OldDir\Velmora.exe"
    StrCpy $OldDir ""
  ${EndIf}
  ${If} $OldDir == ""
    Return
  ${EndIf}

  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 == '"$OldDir\Velmora.exe"'
  ${OrIf} $0 == "$OldDir\Velmora.exe"
    !insertmacro SelectSection ${StartupSectionId}
  ${EndIf}

  ${VersionCompare} "$OldVersion" "${VERSION}" $0
  ${If} $0 = 1
    ClearErrors
    ${GetOptions} $R0 "/DOWNGRADE" $R1
    ${If} ${Silent}
      ${If} ${Errors}
        StrCpy $Failure "$(DowngradeRefused) $OldVersion, ${VERSION}"
        SetErrorLevel ${EXIT_FAILED}
        Call writeFailure
        Quit
      ${EndIf}
    ${Else}
      MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(Downgrade) $OldVersion, ${VERSION}" IDYES downgradeAccepted
      SetErrorLevel 1
      Quit
      downgradeAccepted:
    ${EndIf}
  ${EndIf}
FunctionEnd

; Leaving the folder page for another folder than the installation's says
; that the installation there is removed first.
Function checkFolder
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(OtherCopyMoves) $OldDir" IDOK otherFolderAccepted
    Abort
    otherFolderAccepted:
  ${EndIf}
FunctionEnd

Function .onInstFailed
  Call restartVelmora
FunctionEnd

!else
; ---------------------------------------------------------------------------
; The uninstaller, written by the first pass.
; ---------------------------------------------------------------------------
!insertmacro SHARED_FUNCTIONS "un."

Function .onInit
  WriteUninstaller "$EXEDIR\uninstall.exe"
  SetErrorLevel 0
  Quit
FunctionEnd

Section
SectionEnd

; Moves INSTDIR\NAME into the side folder; on the first failure sets the
; error flag and does nothing more. The running uninstaller stays.
!macro MOVE_ASIDE NAME
  ${IfNot} ${Errors}
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
  ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH
    Rename "$INSTDIR\${NAME}" "$INSTDIR\${OLD_FILES}\${NAME}"
    ${If} ${Errors}
      StrCpy $Busy "${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

!macro MOVE_BACK NAME
  ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${NAME}"
    Rename "$INSTDIR\${OLD_FILES}\${NAME}" "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

; Removes the (then empty) folders the installation made, as recorded,
; deepest first; a folder that holds anything stays.
Function un.removeCreatedFolders
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
  ${Do}
    ${WordFind} $0 "${LIST_SEPARATOR}" "+1{" $1
    ${If} $1 == $0
      ${Break}
    ${EndIf}
    RMDir $1
    StrLen $2 $1
    IntOp $2 $2 + 1
    StrCpy $0 $0 "" $2
  ${Loop}
FunctionEnd

; Removes the registry keys the installation made, when nothing else is in them.
Function un.removeCreatedKeys
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedKeys"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${Do}
    ${WordFind} $0 "${LIST_SEPARATOR}" "+1{" $1
    ${If} $1 == $0
      ${Break}
    ${EndIf}
    DeleteRegKey /ifempty HKCU $1
    StrLen $2 $1
    IntOp $2 $2 + 1
    StrCpy $0 $0 "" $2
  ${Loop}
FunctionEnd

; Run in place, the uninstaller cannot delete its own file while it runs.
; It moves the file out of the installation folder into the temporary folder
; (a running program's file can be renamed), so that the folders the
; installation made can go now; right before the uninstaller ends, a command
; interpreter without a window deletes the moved file as soon as it can (it
; tries for some seconds). Should the move fail, that command also removes
; the recorded folders when empty. The paths reach it through environment
; variables inside quotes, which no path can leave (a path holds no quote),
; so no folder name can change the command.
!define SELF_DELETE_TRIES 20000
!define CREATE_NO_WINDOW 0x08000000
!define STARTUPINFO_SIZE 68
Var RemoveSelf
Function un.removeSelfLater
  ReadEnvStr $0 "VELMORA_CREATED_FOLDERS"
  StrCpy $3 ""
  StrCpy $4 0
  ${Do}
    ${WordFind} $0 "${LIST_SEPARATOR}" "+1{" $1
    ${If} $1 == $0
      ${Break}
    ${EndIf}
    IntOp $4 $4 + 1
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_FOLDER_$4", w r1) i'
    StrCpy $3 '$3 & rmdir "%VELMORA_FOLDER_$4%"'
    StrLen $2 $1
    IntOp $2 $2 + 1
    StrCpy $0 $0 "" $2
  ${Loop}
  StrCpy $R9 '"$SYSDIR\cmd.exe" /d /c (for /l %i in (1,1,${SELF_DELETE_TRIES}) do @if exist "%VELMORA_UNINSTALLER%" 2>nul del /f /q "%VELMORA_UNINSTALLER%")$3'
  System::Call '*(i ${STARTUPINFO_SIZE}, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, &i2 0, &i2 0, p 0, p 0, p 0, p 0) p .r5'
  System::Call '*(p 0, p 0, i 0, i 0) p .r6'
  System::Call 'kernel32::CreateProcessW(p 0, w R9, p 0, p 0, i 0, i ${CREATE_NO_WINDOW}, p 0, w "$TEMP", p r5, p r6) i .r7'
  ${If} $7 <> 0
    System::Call '*$6(p .r8, p .r9)'
    System::Call 'kernel32::CloseHandle(p r8)'
    System::Call 'kernel32::CloseHandle(p r9)'
  ${EndIf}
  System::Free $5
  System::Free $6
FunctionEnd

Function un.onUninstSuccess
  ${If} $RemoveSelf = 1
    Call un.removeSelfLater
  ${EndIf}
FunctionEnd

Section "Uninstall"
  StrCpy $WasRunning 0
  StrCpy $Failure ""
  StrCpy $CloseDir $INSTDIR
  Call un.endOwnVelmora
  ${If} $Failure != ""
    Call un.fail
  ${EndIf}
  StrCpy $Busy ""
  !insertmacro FOR_EACH_FILE CHECK_REPLACEABLE
  ${If} $Busy != ""
    StrCpy $Failure "$(FilesInUse)$Busy"
    Call un.fail
  ${EndIf}

  ; Every file moves aside first; only when all could, they are deleted and
  ; the entry in Apps goes.
  RMDir /r "$INSTDIR\${OLD_FILES}"
  CreateDirectory "$INSTDIR\${OLD_FILES}"
  ClearErrors
  !insertmacro FOR_EACH_FILE MOVE_ASIDE
  ${If} ${Errors}
    !insertmacro FOR_EACH_FILE MOVE_BACK
    RMDir /r "$INSTDIR\${OLD_FILES}"
    StrCpy $Failure "$(RemoveFailed) $Busy"
    Call un.fail
  ${EndIf}
  RMDir /r "$INSTDIR\${OLD_FILES}"
  RMDir /r "$INSTDIR\${NEW_FILES}"

  Delete "$SMPROGRAMS\Velmora.lnk"
  !insertmacro REMOVE_STARTUP_VALUE HKCU "$INSTDIR"
  !insertmacro REMOVE_STARTUP_VALUE HKLM "$INSTDIR"
  StrCpy $RemoveSelf 0
  ${If} "$INSTDIR\uninstall.exe" == $EXEPATH
    StrCpy $RemoveSelf 1
    StrCpy $1 "$TEMP\~velmora-uninstall-${VERSION}.exe"
    Delete $1
    ClearErrors
    Rename $EXEPATH $1
    ${If} ${Errors}
      ; The folders go with the file, later.
      StrCpy $1 $EXEPATH
      ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    ${Else}
      Call un.removeCreatedFolders
      StrCpy $0 ""
    ${EndIf}
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_UNINSTALLER", w r1) i'
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_CREATED_FOLDERS", w r0) i'
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    Call un.removeCreatedFolders
  ${EndIf}
  Call un.removeCreatedKeys
SectionEnd

Function un.onUninstFailed
  Call un.restartVelmora
FunctionEnd
!endif
