; Velmora's setup program and uninstaller: a per-user installation without
; administrator rights, in English or Persian after the system's language.
;
; Built by tools/release.sh in two passes:
;   /DUNINSTALLER=FILE   first pass: FILE is the uninstaller (uninstall.exe),
;                        a program of its own that runs in place, so that its
;                        exit status is the uninstallation's and no copy of it
;                        goes to the temporary folder; it can be signed and
;                        carries its own version resource
;   /DOUTFILE=FILE       second pass: the setup program, which installs
;                        STAGE/uninstall.exe as the other files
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
; One setup program or uninstaller runs at a time.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "TextFunc.nsh"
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

!ifdef UNINSTALLER
  OutFile "${UNINSTALLER}"
  Caption "$(UninstallerCaption)"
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

!ifndef UNINSTALLER
  !define MUI_COMPONENTSPAGE_NODESC
  !define MUI_FINISHPAGE_RUN "$INSTDIR\Velmora.exe"
  !define MUI_FINISHPAGE_RUN_TEXT "$(RunVelmora)"
  !define MUI_PAGE_CUSTOMFUNCTION_LEAVE checkFolder
  !define MUI_PAGE_HEADER_TEXT "$(DirectoryTitle)"
  !define MUI_PAGE_HEADER_SUBTEXT "$(DirectorySubtitle)"
  !insertmacro MUI_PAGE_DIRECTORY
  !define MUI_PAGE_HEADER_TEXT "$(ComponentsTitle)"
  !define MUI_PAGE_HEADER_SUBTEXT "$(ComponentsSubtitle)"
  !insertmacro MUI_PAGE_COMPONENTS
  !define MUI_PAGE_HEADER_TEXT "$(InstallingTitle)"
  !define MUI_PAGE_HEADER_SUBTEXT "$(InstallingSubtitle)"
  !define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$(InstalledTitle)"
  !define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(InstalledSubtitle)"
  !define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$(InstallFailedTitle)"
  !define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$(InstallFailedSubtitle)"
  !insertmacro MUI_PAGE_INSTFILES
  !define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
  !define MUI_FINISHPAGE_TEXT "$(FinishText)"
  !insertmacro MUI_PAGE_FINISH
!else
  !define MUI_PAGE_HEADER_TEXT "$(UninstallingTitle)"
  !define MUI_PAGE_HEADER_SUBTEXT "$(UninstallingSubtitle)"
  !define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$(UninstalledTitle)"
  !define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(UninstalledSubtitle)"
  !define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$(UninstallFailedTitle)"
  !define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$(UninstallFailedSubtitle)"
  !insertmacro MUI_PAGE_INSTFILES
!endif

; The first language is the one for systems in neither language; otherwise
; the setup program and the uninstaller take the system's.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Farsi"

Var RestartExe   ; the Velmora.exe whose process this run ended, to start again
Var Failure      ; why the run failed, empty while it goes well
Var Busy         ; the files that cannot be replaced or removed
Var CloseDir     ; the installation whose Velmora is ended
Var Nested       ; 1 when started by a setup program that holds the lock
Var HashValue    ; fileHash's result
!ifndef UNINSTALLER
Var OldDir       ; the folder of the installation there is, if any
Var OldVersion   ; and its version
!endif

; The Persian texts name the program in Persian script. A Latin run in a
; Persian line (a file name, a folder, a version, a switch) is set apart by
; a left-to-right mark on each side (LRM), and a Persian comma between two
; of them follows a right-to-left mark (RLM), so that the right-to-left line
; keeps its order: the name stays where it is written, a slash or a dot at
; its edge stays with it, and a colon or a comma beside it stays at its
; side. (Marks, not the isolates LRI/PDI, which some renderers, Wine's among
; them, draw as boxes.) The English texts carry no marks.
; Sizes as one word ("مگابایت"), which the narrow size label never breaks in two.
!define LRM "${U+200E}"
!define RLM "${U+200F}"
LangString ^Byte ${LANG_FARSI} "بایت"
; The texts of NSIS's own that the pages show, in English as NSIS has them,
; in Persian corrected: a sentence's final period (a colon, dots) stands
; between two right-to-left letters (RLM after it), so that it stays at the
; end of the sentence in a control that lays its line out left to right.
LangString DirectoryTitle ${LANG_ENGLISH} "Choose Install Location"
LangString DirectoryTitle ${LANG_FARSI} "انتخاب پوشهٔ نصب"
LangString DirectorySubtitle ${LANG_ENGLISH} "Choose the folder in which to install $(^NameDA)."
LangString DirectorySubtitle ${LANG_FARSI} "پوشه‌ای را که می‌خواهید $(^NameDA) در آن نصب شود برگزینید.${RLM}"
LangString ComponentsTitle ${LANG_ENGLISH} "Choose Components"
LangString ComponentsTitle ${LANG_FARSI} "انتخاب اجزای برنامه"
LangString ComponentsSubtitle ${LANG_ENGLISH} "Choose which features of $(^NameDA) you want to install."
LangString ComponentsSubtitle ${LANG_FARSI} "اجزایی از $(^NameDA) را که می‌خواهید نصب شوند برگزینید.${RLM}"
LangString InstallingTitle ${LANG_ENGLISH} "Installing"
LangString InstallingTitle ${LANG_FARSI} "در حال نصب"
LangString InstallingSubtitle ${LANG_ENGLISH} "Please wait while $(^NameDA) is being installed."
LangString InstallingSubtitle ${LANG_FARSI} "لطفاً تا پایان نصب $(^NameDA) صبر کنید.${RLM}"
LangString InstalledTitle ${LANG_ENGLISH} "Installation Complete"
LangString InstalledTitle ${LANG_FARSI} "نصب پایان یافت"
LangString InstalledSubtitle ${LANG_ENGLISH} "Setup was completed successfully."
LangString InstalledSubtitle ${LANG_FARSI} "نصب با موفقیت پایان یافت.${RLM}"
LangString InstallFailedTitle ${LANG_ENGLISH} "Installation Aborted"
LangString InstallFailedTitle ${LANG_FARSI} "نصب انجام نشد"
LangString InstallFailedSubtitle ${LANG_ENGLISH} "Setup was not completed successfully."
LangString InstallFailedSubtitle ${LANG_FARSI} "نصب به پایان نرسید.${RLM}"
LangString FinishTitle ${LANG_ENGLISH} "Completing $(^NameDA) Setup"
LangString FinishTitle ${LANG_FARSI} "نصب $(^NameDA) پایان یافت"
LangString FinishText ${LANG_ENGLISH} "$(^NameDA) has been installed on your computer.$\r$\n$\r$\nClick Finish to close Setup."
LangString FinishText ${LANG_FARSI} "$(^NameDA) روی رایانهٔ شما نصب شد.${RLM}$\r$\n$\r$\nبرای بستن برنامهٔ نصب روی دکمهٔ پایان کلیک کنید.${RLM}"
LangString ^DirText ${LANG_FARSI} "برنامهٔ نصب، $(^NameDA) را در پوشهٔ زیر نصب می‌کند. برای نصب در پوشه‌ای دیگر روی دکمهٔ مرور کلیک کنید و پوشهٔ دیگری برگزینید.${RLM} $_CLICK"
LangString ^DirSubText ${LANG_FARSI} "پوشهٔ مقصد"
LangString ^BrowseBtn ${LANG_FARSI} "&مرور...${RLM}"
LangString ^ClickNext ${LANG_FARSI} "برای ادامه روی دکمهٔ بعد کلیک کنید.${RLM}"
LangString ^ClickInstall ${LANG_FARSI} "برای آغاز نصب روی دکمهٔ نصب کلیک کنید.${RLM}"
LangString ^ComponentsText ${LANG_FARSI} "کنار بخش‌هایی که می‌خواهید نصب شوند نشانه بزنید و نشانهٔ بخش‌هایی را که نمی‌خواهید نصب شوند بردارید.${RLM} $_CLICK"
LangString ^ComponentsSubText2_NoInstTypes ${LANG_FARSI} "بخش‌هایی را که می‌خواهید نصب شوند برگزینید:${RLM}"
; The lines of "Show details": NSIS puts a file or a folder after each.
LangString ^OutputFolder ${LANG_FARSI} "پوشهٔ خروجی: ${LRM}"
LangString ^Extract ${LANG_FARSI} "استخراج: ${LRM}"
LangString ^Delete ${LANG_FARSI} "حذف پرونده: ${LRM}"
LangString ^Rename ${LANG_FARSI} "تغییر نام: ${LRM}"
LangString ^CreateFolder ${LANG_FARSI} "ایجاد پوشه: ${LRM}"
LangString ^CreateShortcut ${LANG_FARSI} "ایجاد میان‌بُر: ${LRM}"
LangString ^RemoveFolder ${LANG_FARSI} "حذف پوشه: ${LRM}"
LangString ^Exec ${LANG_FARSI} "اجرا: ${LRM}"
LangString ^Skipped ${LANG_FARSI} "چشم‌پوشی شد: ${LRM}"
LangString ^CantWrite ${LANG_FARSI} "نوشتن ممکن نیست: ${LRM}"
LangString ^ErrorCreating ${LANG_FARSI} "خطا هنگام ایجاد: ${LRM}"
LangString ^ErrorCreatingShortcut ${LANG_FARSI} "خطا هنگام ایجاد میان‌بُر: ${LRM}"
LangString ProductName ${LANG_ENGLISH} "Velmora"
LangString ProductName ${LANG_FARSI} "ولمورا"
LangString ProgramSection ${LANG_ENGLISH} "Velmora (program, data files and tools)"
LangString ProgramSection ${LANG_FARSI} "ولمورا (برنامه، پرونده‌های داده و ابزارها)"
LangString StartupSection ${LANG_ENGLISH} "Start Velmora at logon"
LangString StartupSection ${LANG_FARSI} "اجرای ولمورا هنگام ورود به ویندوز"
LangString RunVelmora ${LANG_ENGLISH} "Start Velmora"
LangString RunVelmora ${LANG_FARSI} "اجرای ولمورا"
LangString FilesInUse ${LANG_ENGLISH} "These files of Velmora are in use, close the programs that use them and try again:$Busy"
LangString FilesInUse ${LANG_FARSI} "این پرونده‌های ولمورا در حال استفاده‌اند؛ برنامه‌هایی را که از آن‌ها استفاده می‌کنند ببندید و دوباره امتحان کنید:${LRM}$Busy${LRM}"
LangString VelmoraHangs ${LANG_ENGLISH} "Velmora does not respond to Exit and does not end. End it (Task Manager) and try again. Process: $1"
LangString VelmoraHangs ${LANG_FARSI} "ولمورا به فرمان خروج پاسخ نمی‌دهد و بسته نمی‌شود. آن را با ${LRM}Task Manager${LRM} ببندید و دوباره امتحان کنید. فرایند: ${LRM}$1${LRM}"
LangString CopyFailed ${LANG_ENGLISH} "The new files could not be written, nothing was changed. Folder: $INSTDIR"
LangString CopyFailed ${LANG_FARSI} "پرونده‌های تازه نوشته نشدند و چیزی تغییر نکرد. پوشه: ${LRM}$INSTDIR${LRM}"
LangString SwapFailed ${LANG_ENGLISH} "A file could not be replaced, the previous files were put back: $Busy"
LangString SwapFailed ${LANG_FARSI} "یک پرونده جایگزین نشد و پرونده‌های پیشین برگردانده شدند:${LRM} $Busy${LRM}"
LangString RemoveFailed ${LANG_ENGLISH} "A file could not be removed, the installation was left as it was: $Busy"
LangString RemoveFailed ${LANG_FARSI} "یک پرونده پاک نشد و نصب دست‌نخورده ماند:${LRM} $Busy${LRM}"
; The setup program's alone: they name its variables.
!ifndef UNINSTALLER
LangString Downgrade ${LANG_ENGLISH} "A newer Velmora is installed. Replace it with this older version?$\r$\nInstalled, then this setup: $OldVersion, ${VERSION}"
LangString Downgrade ${LANG_FARSI} "نسخهٔ تازه‌تری از ولمورا نصب است. آن را با این نسخهٔ قدیمی‌تر جایگزین کنید؟$\r$\nنسخهٔ نصب‌شده و نسخهٔ این برنامهٔ نصب: ${LRM}$OldVersion${LRM}${RLM}، ${LRM}${VERSION}${LRM}"
LangString DowngradeRefused ${LANG_ENGLISH} "A newer Velmora is installed; a silent run replaces it only with /DOWNGRADE. Installed, then this setup: $OldVersion, ${VERSION}"
LangString DowngradeRefused ${LANG_FARSI} "نسخهٔ تازه‌تری از ولمورا نصب است؛ اجرای بی‌صدا فقط با ${LRM}/DOWNGRADE${LRM} آن را جایگزین می‌کند. نسخهٔ نصب‌شده و نسخهٔ این برنامهٔ نصب: ${LRM}$OldVersion${LRM}${RLM}، ${LRM}${VERSION}${LRM}"
LangString OtherCopyFailed ${LANG_ENGLISH} "Velmora is installed in another folder and its uninstaller failed, nothing was changed. Uninstall it first: $OldDir"
LangString OtherCopyFailed ${LANG_FARSI} "ولمورا در پوشهٔ دیگری نصب است و حذف آن ناموفق بود؛ چیزی تغییر نکرد. نخست آن را حذف کنید: ${LRM}$OldDir${LRM}"
LangString OtherCopyMoves ${LANG_ENGLISH} "Velmora is installed in another folder. Velmora is installed here, then that installation is removed. Installed in: $OldDir"
LangString OtherCopyMoves ${LANG_FARSI} "ولمورا در پوشهٔ دیگری نصب است. ولمورا در این پوشه نصب می‌شود و سپس آن نصب حذف می‌شود. پوشهٔ کنونی: ${LRM}$OldDir${LRM}"
!endif
LangString RecoveryFailed ${LANG_ENGLISH} "A setup or uninstallation of Velmora that was cut short could not be undone: a file is in use. Close Velmora and its tools and try again. Folder: $INSTDIR"
LangString RecoveryFailed ${LANG_FARSI} "نصب یا حذفی از ولمورا که نیمه‌کاره مانده بود برگردانده نشد، چون پرونده‌ای در حال استفاده است. ولمورا و ابزارهایش را ببندید و دوباره امتحان کنید. پوشه: ${LRM}$INSTDIR${LRM}"
LangString AnotherRun ${LANG_ENGLISH} "Another setup program or uninstaller of Velmora is running. Wait until it ends and try again."
LangString AnotherRun ${LANG_FARSI} "برنامهٔ نصب یا حذف دیگری از ولمورا در حال اجراست. صبر کنید تا پایان یابد و دوباره امتحان کنید.${RLM}"
LangString FolderNotEmpty ${LANG_ENGLISH} "This folder holds other files and is not Velmora's installation, nothing was changed. Choose an empty or a new folder: $INSTDIR"
LangString FolderNotEmpty ${LANG_FARSI} "این پوشه پرونده‌های دیگری دارد و پوشهٔ نصب ولمورا نیست؛ چیزی تغییر نکرد. پوشه‌ای خالی یا تازه برگزینید: ${LRM}$INSTDIR${LRM}"
LangString StartupOfOtherCopy ${LANG_ENGLISH} "Start at logon is left to another copy of Velmora: $0"
LangString StartupOfOtherCopy ${LANG_FARSI} "اجرا هنگام ورود به ویندوز از آنِ نسخهٔ دیگری از ولمورا است و دست‌نخورده ماند: ${LRM}$0${LRM}"
LangString NotOwnFile ${LANG_ENGLISH} "Not written by the setup program, left in place: $0"
LangString NotOwnFile ${LANG_FARSI} "این پرونده را برنامهٔ نصب ننوشته است و سر جایش ماند: ${LRM}$0${LRM}"
LangString UninstallerCaption ${LANG_ENGLISH} "Velmora Uninstall"
LangString UninstallerCaption ${LANG_FARSI} "حذف ولمورا"
LangString UninstallConfirm ${LANG_ENGLISH} "Remove Velmora, its shortcut and its entry in the list of programs? Folder: $INSTDIR"
LangString UninstallConfirm ${LANG_FARSI} "ولمورا، میان‌بُر آن و نامش در فهرست برنامه‌ها حذف شوند؟ پوشه: ${LRM}$INSTDIR${LRM}"
LangString UninstallingTitle ${LANG_ENGLISH} "Uninstalling"
LangString UninstallingTitle ${LANG_FARSI} "حذف برنامه"
LangString UninstallingSubtitle ${LANG_ENGLISH} "Please wait while Velmora is being uninstalled."
LangString UninstallingSubtitle ${LANG_FARSI} "لطفاً تا پایان حذف ولمورا صبر کنید.${RLM}"
LangString UninstalledTitle ${LANG_ENGLISH} "Uninstallation Complete"
LangString UninstalledTitle ${LANG_FARSI} "حذف پایان یافت"
LangString UninstalledSubtitle ${LANG_ENGLISH} "Uninstall was completed successfully."
LangString UninstalledSubtitle ${LANG_FARSI} "ولمورا با موفقیت حذف شد.${RLM}"
LangString UninstallFailedTitle ${LANG_ENGLISH} "Uninstallation Aborted"
LangString UninstallFailedTitle ${LANG_FARSI} "حذف انجام نشد"
LangString UninstallFailedSubtitle ${LANG_ENGLISH} "Uninstall was not completed successfully."
LangString UninstallFailedSubtitle ${LANG_FARSI} "ولمورا حذف نشد و نصب دست‌نخورده ماند.${RLM}"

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
!ifdef UNINSTALLER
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


; A file in the installation folder while files are swapped or moved aside:
; the first line says which ("swap" by the setup program, "remove" by the
; uninstaller). A run cut short leaves it; the next setup program or
; uninstaller undoes the half-done step from it.
!define JOURNAL "~velmora-journal.txt"
; One setup program or uninstaller at a time (per session).
!define LOCK_NAME "Velmora-setup-lock"
!define ERROR_ALREADY_EXISTS 183
!define SYNCHRONIZE 0x00100000
; Written into the run's own plug-in folder (%TEMP%\nsXXXX.tmp), so that a
; later run can tell a folder a killed run of Velmora's setup left behind.
!define RUN_MARK "velmora-run.mark"
; CryptoAPI: a provider for SHA-256 without keys.
!define PROV_RSA_AES 24
!define CRYPT_VERIFYCONTEXT 0xF0000000
!define CALG_SHA_256 0x0000800C
!define HP_HASHVAL 2
!define SHA256_BYTES 32
!define HASH_CHUNK 65536
; Registry value of the Apps entry with the SHA-256 of each file the setup
; program wrote ("Hash NAME"), and the one that says the list is there.
!define HASH_VALUE_PREFIX "Hash "
!define FILES_RECORDED "FilesRecorded"

; ---------------------------------------------------------------------------
; Shared by the setup program and the uninstaller.
; ---------------------------------------------------------------------------

; Ends the Velmora whose process runs CloseDir\Velmora.exe, as its "Exit"
; command does (closing the window only hides it in the notification area),
; and waits a bounded time for it to end. Windows of other programs and of
; Velmoras elsewhere (a portable copy) are left alone. Sets RestartExe when
; it ended one, Failure when one does not end (that one is not started
; again: it still runs).
Function endOwnVelmora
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
      SendMessage $0 ${WM_COMMAND} ${IDM_EXIT} 0 /TIMEOUT=${EXIT_ANSWER_MS}
      System::Call 'kernel32::WaitForSingleObject(p r2, i ${EXIT_WAIT_MS}) i .r5'
      ${If} $5 <> ${WAIT_OBJECT_0}
        StrCpy $Failure "$(VelmoraHangs)"
        System::Call 'kernel32::CloseHandle(p r2)'
        ${Break}
      ${EndIf}
      StrCpy $RestartExe "$CloseDir\Velmora.exe"
      ; The window is gone: look again from the first.
      StrCpy $6 0
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
  ${Loop}
FunctionEnd

; Starts again the Velmora this run ended, from where it ran (or from the
; installation it moved to).
Function restartVelmora
  ${If} $RestartExe != ""
  ${AndIf} ${FileExists} $RestartExe
    Exec '"$RestartExe"'
  ${EndIf}
  StrCpy $RestartExe ""
FunctionEnd

; Failure as one line of UTF-8 on standard error, for a silent run started
; from a console or a script.
Function writeFailure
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
Function fail
  SetErrorLevel ${EXIT_FAILED}
  Call writeFailure
  MessageBox MB_OK|MB_ICONSTOP "$Failure" /SD IDOK
  Call restartVelmora
  Abort
FunctionEnd

; The same from .onInit, before anything was changed.
Function failAtStart
  SetErrorLevel ${EXIT_FAILED}
  Call writeFailure
  MessageBox MB_OK|MB_ICONSTOP "$Failure" /SD IDOK
  Quit
FunctionEnd

; Takes the lock that one setup program or uninstaller holds at a time, for
; as long as it runs; a second one says so and ends. An uninstaller that a
; setup program starts (/NESTED) runs under that program's lock, and only
; while there is one.
Function takeLock
  StrCpy $Nested 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NESTED" $R1
  ${IfNot} ${Errors}
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${LOCK_NAME}") p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $Nested 1
      Return
    ${EndIf}
  ${EndIf}
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${LOCK_NAME}") p .r0 ?e'
  Pop $1
  ${If} $0 P= 0
  ${OrIf} $1 = ${ERROR_ALREADY_EXISTS}
    StrCpy $Failure "$(AnotherRun)"
    Call failAtStart
  ${EndIf}
FunctionEnd

; Marks this run's plug-in folder and removes those that killed runs of
; Velmora's setup program or uninstaller left in the temporary folder: while
; this run holds the lock, no other marked folder belongs to a running one.
Function removeLeftTempFolders
  InitPluginsDir
  FileOpen $0 "$PLUGINSDIR\${RUN_MARK}" w
  FileClose $0
  ${If} $Nested = 1
    Return
  ${EndIf}
  FindFirst $0 $1 "$TEMP\ns*.tmp"
  ${DoWhile} $1 != ""
    ${If} ${FileExists} "$TEMP\$1\${RUN_MARK}"
    ${AndIf} "$TEMP\$1" != $PLUGINSDIR
      RMDir /r "$TEMP\$1"
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
FunctionEnd

; HashValue: the SHA-256 of the file at the path on the stack, in lower-case
; hexadecimal; empty when the file cannot be read.
Function fileHash
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  StrCpy $HashValue ""
  System::Call 'kernel32::CreateFileW(w r0, i 0x80000000, i 7, p 0, i 3, i 0, p 0) p .r1'
  ${If} $1 P<> -1
    System::Call 'advapi32::CryptAcquireContextW(*p .r2, p 0, p 0, i ${PROV_RSA_AES}, i ${CRYPT_VERIFYCONTEXT}) i .r4'
    ${If} $4 <> 0
      System::Call 'advapi32::CryptCreateHash(p r2, i ${CALG_SHA_256}, p 0, i 0, *p .r3) i .r4'
      ${If} $4 <> 0
        System::Alloc ${HASH_CHUNK}
        Pop $5
        StrCpy $7 1
        ${Do}
          System::Call 'kernel32::ReadFile(p r1, p r5, i ${HASH_CHUNK}, *i .r6, p 0) i .r4'
          ${If} $4 = 0
            StrCpy $7 0
            ${Break}
          ${EndIf}
          ${If} $6 = 0
            ${Break}
          ${EndIf}
          System::Call 'advapi32::CryptHashData(p r3, p r5, i r6, i 0) i .r4'
          ${If} $4 = 0
            StrCpy $7 0
            ${Break}
          ${EndIf}
        ${Loop}
        System::Call 'advapi32::CryptGetHashParam(p r3, i ${HP_HASHVAL}, p r5, *i ${SHA256_BYTES}, i 0) i .r4'
        ${If} $4 <> 0
        ${AndIf} $7 = 1
          StrCpy $6 0
          ${Do}
            IntOp $4 $5 + $6
            System::Call '*$4(&i1 .r4)'
            IntOp $4 $4 & 0xFF
            IntFmt $4 "%02x" $4
            StrCpy $HashValue "$HashValue$4"
            IntOp $6 $6 + 1
          ${LoopUntil} $6 >= ${SHA256_BYTES}
        ${EndIf}
        System::Free $5
        System::Call 'advapi32::CryptDestroyHash(p r3) i'
      ${EndIf}
      System::Call 'advapi32::CryptReleaseContext(p r2, i 0) i'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r1) i'
  ${EndIf}
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Undoes the setup program's swap of NAME, whether it ran, ran half or not
; at all: the previous file goes back, a new one that replaced none goes.
; The running uninstaller's own file stays.
!macro SWAP_BACK NAME
  ${If} "$INSTDIR\${NAME}" != $EXEPATH
    ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${NAME}"
      Delete "$INSTDIR\${NAME}"
      Rename "$INSTDIR\${OLD_FILES}\${NAME}" "$INSTDIR\${NAME}"
    ${ElseIfNot} ${FileExists} "$INSTDIR\${NEW_FILES}\${NAME}"
      Delete "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; Undoes the uninstaller's move of NAME into the side folder.
!macro MOVE_BACK NAME
  ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${NAME}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${NAME}"
    Rename "$INSTDIR\${OLD_FILES}\${NAME}" "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

; Sets Failure when the previous NAME is still in the side folder after an
; undo (the file in its place is in use); the running uninstaller's own file
; does not count.
!macro CHECK_PUT_BACK NAME
  ${If} ${FileExists} "$INSTDIR\${OLD_FILES}\${NAME}"
  ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH
    StrCpy $Failure "$(RecoveryFailed)"
  ${EndIf}
!macroend

; A setup program or uninstaller cut short in INSTDIR (killed, or the
; machine went down) left its journal: its half-done step is undone, so that
; the files are again those the Apps entry names. When a file cannot be put
; back, the journal and the side folders stay for the next run and Failure
; says so.
Function recoverJournal
  ${IfNot} ${FileExists} "$INSTDIR\${JOURNAL}"
    Return
  ${EndIf}
  ClearErrors
  FileOpen $0 "$INSTDIR\${JOURNAL}" r
  FileRead $0 $1
  FileClose $0
  ${TrimNewLines} $1 $1
  ${If} $1 == "swap"
    !insertmacro FOR_EACH_FILE SWAP_BACK
  ${ElseIf} $1 == "remove"
    !insertmacro FOR_EACH_FILE MOVE_BACK
  ${EndIf}
  !insertmacro FOR_EACH_FILE CHECK_PUT_BACK
  ${If} $Failure != ""
    Return
  ${EndIf}
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"
  Delete "$INSTDIR\${JOURNAL}"
FunctionEnd

; Writes the journal (one word) before the first file moves.
Function writeJournal
  Exch $0
  Push $1
  FileOpen $1 "$INSTDIR\${JOURNAL}" w
  FileWrite $1 "$0$\r$\n"
  FileClose $1
  Pop $1
  Pop $0
FunctionEnd

; Removes the folders in the list in $0 ("|" after each, deepest first) that
; are empty.
Function removeFolderList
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

; Adds NAME to Busy when INSTDIR\NAME exists and cannot be opened for
; writing: a running program's image, or a file another program holds
; without sharing it. A file shared for writing but not for renaming passes
; here; the swap then fails on it and is undone.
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
    StrCpy $1 "${FOLDER}"
    Call isStartupOf
    ${If} $2 = 1
      DeleteRegValue ${ROOT} "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}
!macroend

; $2: 1 when the startup command line $0 starts the Velmora.exe of folder
; $1 (quoted or not, with or without arguments), else 0.
Function isStartupOf
  Push $3
  Push $4
  Push $5
  StrCpy $2 0
  StrCpy $3 '"$1\Velmora.exe"'
  StrLen $4 $3
  StrCpy $5 $0 $4
  ${If} $5 == $3
    StrCpy $2 1
  ${EndIf}
  StrCpy $3 "$1\Velmora.exe"
  StrLen $4 $3
  StrCpy $5 $0 $4
  ${If} $5 == $3
    StrCpy $2 1
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
FunctionEnd

!ifndef UNINSTALLER
; ---------------------------------------------------------------------------
; The setup program.
; ---------------------------------------------------------------------------

Var CreatedFolders ; the folders this installation made, deepest first
Var CreatedKeys    ; the registry keys it made (under HKCU)

; Moves INSTDIR\NAME aside and the new file in; after the first failure
; (Busy names the file) it does nothing more. Each Rename's error is read
; once, right after it.
!macro SWAP_IN NAME
  ${If} $Busy == ""
    StrCpy $0 ok
    ${If} ${FileExists} "$INSTDIR\${NAME}"
      ClearErrors
      Rename "$INSTDIR\${NAME}" "$INSTDIR\${OLD_FILES}\${NAME}"
      ${If} ${Errors}
        StrCpy $0 failed
      ${EndIf}
    ${EndIf}
    ${If} $0 == ok
      ClearErrors
      Rename "$INSTDIR\${NEW_FILES}\${NAME}" "$INSTDIR\${NAME}"
      ${If} ${Errors}
      ${OrIfNot} ${FileExists} "$INSTDIR\${NAME}"
        StrCpy $0 failed
      ${EndIf}
    ${EndIf}
    ${If} $0 != ok
      StrCpy $Busy "${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; Records the SHA-256 of the installed NAME in the Apps entry.
!macro RECORD_HASH NAME
  Push "$INSTDIR\${NAME}"
  Call fileHash
  WriteRegStr HKCU "${UNINSTALL_KEY}" "${HASH_VALUE_PREFIX}${NAME}" $HashValue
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

; Failure when INSTDIR holds anything and is not the installation there is:
; files of the user or of another program are never replaced or removed.
Function checkTargetFolder
  ${If} $OldDir != ""
  ${AndIf} $OldDir == $INSTDIR
    Return
  ${EndIf}
  ${DirState} "$INSTDIR" $0
  ${If} $0 = 1
    StrCpy $Failure "$(FolderNotEmpty)"
  ${EndIf}
FunctionEnd

; Removes the installation in OldDir (another folder) with its own
; uninstaller, once this one's files are in place, so that no copy is left
; without an entry in Apps. Sets Failure when it does not go.
Function removeOtherCopy
  DetailPrint "$(OtherCopyMoves)"
  ClearErrors
  ExecWait '"$OldDir\uninstall.exe" /S /NESTED _?=$OldDir' $0
  ${If} ${Errors}
  ${OrIf} $0 <> 0
    StrCpy $Failure "$(OtherCopyFailed)"
    Return
  ${EndIf}
  ; An uninstaller run in place may not remove itself.
  Delete "$OldDir\uninstall.exe"
  RMDir "$OldDir"
FunctionEnd

; Undoes the swap and what this run made, then fails.
Function undoSwapAndFail
  !insertmacro FOR_EACH_FILE SWAP_BACK
  RMDir /r "$INSTDIR\${NEW_FILES}"
  RMDir /r "$INSTDIR\${OLD_FILES}"
  Delete "$INSTDIR\${JOURNAL}"
  Call removeFoldersOfThisRun
  Call fail
FunctionEnd

; The folders this run made for a new installation go when it fails (the
; run's working folder leaves them first: a working folder cannot go).
Function removeFoldersOfThisRun
  ${If} $OldDir != $INSTDIR
    SetOutPath $TEMP
    StrCpy $0 $CreatedFolders
    Call removeFolderList
  ${EndIf}
FunctionEnd

Section "$(ProgramSection)" ProgramSectionId
  SectionIn RO
  StrCpy $Failure ""
  Call checkTargetFolder
  ${If} $Failure != ""
    Call fail
  ${EndIf}
  StrCpy $Busy ""
  StrCpy $1 0   ; 1 when the installation moves from OldDir
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
  ${AndIf} ${FileExists} "$OldDir\uninstall.exe"
    StrCpy $1 1
  ${EndIf}
  Push $1
  ${If} $1 = 1
    StrCpy $CloseDir $OldDir
    Call endOwnVelmora
    ${If} $Failure != ""
      Call fail
    ${EndIf}
  ${EndIf}
  StrCpy $CloseDir $INSTDIR
  Call endOwnVelmora
  ${If} $Failure != ""
    Call fail
  ${EndIf}

  !insertmacro FOR_EACH_FILE CHECK_REPLACEABLE
  ${If} $Busy != ""
    StrCpy $Failure "$(FilesInUse)"
    Call fail
  ${EndIf}

  ; What this installation makes, recorded for the uninstaller; an update
  ; keeps what the first installation recorded, a move the keys.
  Call findMissingFolders
  StrCpy $CreatedKeys ""
  !insertmacro RECORD_MISSING_KEY "${UNINSTALL_PARENT}"
  !insertmacro RECORD_MISSING_KEY "${RUN_KEY}"
  ${If} $OldDir != ""
    ClearErrors
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedKeys"
    ${IfNot} ${Errors}
      StrCpy $CreatedKeys $0
    ${EndIf}
  ${EndIf}
  ${If} $OldDir == $INSTDIR
    ClearErrors
    ReadRegStr $CreatedFolders HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    ; An installation that recorded nothing: its own folder only.
    ${If} ${Errors}
      StrCpy $CreatedFolders "$INSTDIR${LIST_SEPARATOR}"
    ${EndIf}
  ${EndIf}

  ; The new files go beside the installation first, then replace it file by
  ; file under a journal; a failure puts the previous files back.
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
    Call removeFoldersOfThisRun
    StrCpy $Failure "$(CopyFailed)"
    Call fail
  ${EndIf}
  Push "swap"
  Call writeJournal
  !insertmacro FOR_EACH_FILE SWAP_IN
  ${If} $Busy != ""
    StrCpy $Failure "$(SwapFailed)"
    Call undoSwapAndFail
  ${EndIf}
  Pop $1
  ${If} $1 = 1
    Call removeOtherCopy
    ${If} $Failure != ""
      Call undoSwapAndFail
    ${EndIf}
    ; The Velmora that ran from there starts from here.
    ${If} $RestartExe != ""
      StrCpy $RestartExe "$INSTDIR\Velmora.exe"
    ${EndIf}
  ${EndIf}
  ; Done: from here on the new files stay.
  Delete "$INSTDIR\${JOURNAL}"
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
  ; The uninstaller runs in place; "_?=" is for the uninstallers of older
  ; versions, which otherwise ran a copy of themselves.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedFolders" "$CreatedFolders"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedKeys" "$CreatedKeys"
  !insertmacro FOR_EACH_FILE RECORD_HASH
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "${FILES_RECORDED}" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The command line the program stores when started from its shortcut: the
; quoted path of Velmora.exe. A value that starts another copy (a portable
; one) is that copy's and stays. Unticked, a value that starts this
; installation's Velmora is removed.
Section /o "$(StartupSection)" StartupSectionId
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  StrCpy $1 $INSTDIR
  Call isStartupOf
  ${If} ${Errors}
  ${OrIf} $0 == ""
  ${OrIf} $2 = 1
    WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\Velmora.exe"'
  ${Else}
    DetailPrint "$(StartupOfOtherCopy)"
  ${EndIf}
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
; it is. A step that a run cut short left half done is undone first.
Function .onInit
  StrCpy $RestartExe ""
  StrCpy $Failure ""
  Call takeLock
  Call removeLeftTempFolders
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STARTUP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${StartupSectionId}
  ${EndIf}

  Call recoverJournal
  ${If} $Failure != ""
    Call failAtStart
  ${EndIf}
  ReadRegStr $OldDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
    StrCpy $R2 $INSTDIR
    StrCpy $INSTDIR $OldDir
    Call recoverJournal
    StrCpy $INSTDIR $R2
    ${If} $Failure != ""
      Call failAtStart
    ${EndIf}
  ${EndIf}
  ${If} $OldDir != ""
  ${AndIfNot} ${FileExists} "$OldDir\*.*"
    StrCpy $OldDir ""
  ${EndIf}
  ${If} $OldDir != ""
    ClearErrors
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    StrCpy $1 $OldDir
    Call isStartupOf
    ${If} $2 = 1
      !insertmacro SelectSection ${StartupSectionId}
    ${EndIf}

    ${VersionCompare} "$OldVersion" "${VERSION}" $0
    ${If} $0 = 1
      ClearErrors
      ${GetOptions} $R0 "/DOWNGRADE" $R1
      ${If} ${Silent}
        ${If} ${Errors}
          StrCpy $Failure "$(DowngradeRefused)"
          Call failAtStart
        ${EndIf}
      ${Else}
        MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(Downgrade)" IDYES downgradeAccepted
        SetErrorLevel 1
        Quit
        downgradeAccepted:
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ; A silent run gets no folder page: its folder is checked here, before
  ; anything changes.
  ${If} ${Silent}
    Call checkTargetFolder
    ${If} $Failure != ""
      Call failAtStart
    ${EndIf}
  ${EndIf}
FunctionEnd

; Leaving the folder page: a folder that holds other files is refused; for
; another folder than the installation's, the user hears that the
; installation there is removed once this one is done.
Function checkFolder
  StrCpy $Failure ""
  Call checkTargetFolder
  ${If} $Failure != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$Failure"
    StrCpy $Failure ""
    Abort
  ${EndIf}
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(OtherCopyMoves)" IDOK otherFolderAccepted
    Abort
    otherFolderAccepted:
  ${EndIf}
FunctionEnd

Function .onInstFailed
  Call restartVelmora
FunctionEnd

!else
; ---------------------------------------------------------------------------
; The uninstaller: a program of its own in the installation folder.
; ---------------------------------------------------------------------------

; Moves INSTDIR\NAME into the side folder when the setup program wrote it
; (its recorded SHA-256 matches; an installation that recorded none: every
; file of the list); after the first failure (Busy names the file) it does
; nothing more. The running uninstaller stays.
!macro MOVE_ASIDE NAME
  ${If} $Busy == ""
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
  ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH
    StrCpy $0 "${NAME}"
    Call isOwnFile
    ${If} $1 = 1
      ClearErrors
      Rename "$INSTDIR\${NAME}" "$INSTDIR\${OLD_FILES}\${NAME}"
      ${If} ${Errors}
        StrCpy $Busy "${NAME}"
      ${EndIf}
    ${Else}
      DetailPrint "$(NotOwnFile)"
    ${EndIf}
  ${EndIf}
!macroend

; Adds NAME to Busy as CHECK_REPLACEABLE does, for a file the setup program
; wrote: a file of the user's in use is not the uninstaller's business.
!macro CHECK_REMOVABLE NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
  ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH
    StrCpy $0 "${NAME}"
    Call isOwnFile
    ${If} $1 = 1
      !insertmacro CHECK_REPLACEABLE "${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; $1: 1 when INSTDIR\$0 is a file the setup program wrote, else 0.
Function isOwnFile
  StrCpy $1 1
  ClearErrors
  ReadRegDWORD $2 HKCU "${UNINSTALL_KEY}" "${FILES_RECORDED}"
  ${If} ${Errors}
    Return
  ${EndIf}
  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "${HASH_VALUE_PREFIX}$0"
  Push "$INSTDIR\$0"
  Call fileHash
  ${If} $2 == ""
  ${OrIf} $HashValue != $2
    StrCpy $1 0
  ${EndIf}
FunctionEnd

; Removes the registry keys the installation made, when nothing else is in them.
Function removeCreatedKeys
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

; The uninstaller cannot delete its own file while it runs. It moves the
; file out of the installation folder into the temporary folder (a running
; program's file can be renamed), so that the folders the installation made
; can go now; right before the uninstaller ends, a command interpreter
; without a window deletes the moved file as soon as it can (it tries for
; some seconds). Should the move fail, that command also removes the
; recorded folders when empty. The paths reach it through environment
; variables inside quotes, which no path can leave (a path holds no quote),
; so no folder name can change the command.
!define SELF_DELETE_TRIES 20000
!define CREATE_NO_WINDOW 0x08000000
!define STARTUPINFO_SIZE 68
Var RemoveSelf
Function removeSelfLater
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

; The installation is the uninstaller's own folder. A step that a run cut
; short left half done is undone first.
Function .onInit
  StrCpy $RestartExe ""
  StrCpy $Failure ""
  StrCpy $RemoveSelf 0
  StrCpy $INSTDIR $EXEDIR
  Call takeLock
  Call removeLeftTempFolders
  Call recoverJournal
  ${If} $Failure != ""
    Call failAtStart
  ${EndIf}
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION "$(UninstallConfirm)" IDYES uninstallAccepted
    SetErrorLevel 1
    Quit
    uninstallAccepted:
  ${EndIf}
FunctionEnd

Function .onInstSuccess
  ${If} $RemoveSelf = 1
    Call removeSelfLater
  ${EndIf}
FunctionEnd

Section "-remove"
  StrCpy $Failure ""
  StrCpy $CloseDir $INSTDIR
  Call endOwnVelmora
  ${If} $Failure != ""
    Call fail
  ${EndIf}
  StrCpy $Busy ""
  !insertmacro FOR_EACH_FILE CHECK_REMOVABLE
  ${If} $Busy != ""
    StrCpy $Failure "$(FilesInUse)"
    Call fail
  ${EndIf}

  ; Every file moves aside first, under a journal; only when all could,
  ; they are deleted and the entry in Apps goes.
  RMDir /r "$INSTDIR\${OLD_FILES}"
  CreateDirectory "$INSTDIR\${OLD_FILES}"
  Push "remove"
  Call writeJournal
  !insertmacro FOR_EACH_FILE MOVE_ASIDE
  ${If} $Busy != ""
    !insertmacro FOR_EACH_FILE MOVE_BACK
    RMDir /r "$INSTDIR\${OLD_FILES}"
    Delete "$INSTDIR\${JOURNAL}"
    StrCpy $Failure "$(RemoveFailed)"
    Call fail
  ${EndIf}
  Delete "$INSTDIR\${JOURNAL}"
  RMDir /r "$INSTDIR\${OLD_FILES}"
  RMDir /r "$INSTDIR\${NEW_FILES}"

  Delete "$SMPROGRAMS\Velmora.lnk"
  !insertmacro REMOVE_STARTUP_VALUE HKCU "$INSTDIR"
  !insertmacro REMOVE_STARTUP_VALUE HKLM "$INSTDIR"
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
      ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
      Call removeFolderList
      StrCpy $0 ""
    ${EndIf}
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_UNINSTALLER", w r1) i'
    System::Call 'kernel32::SetEnvironmentVariableW(w "VELMORA_CREATED_FOLDERS", w r0) i'
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    Call removeFolderList
  ${EndIf}
  Call removeCreatedKeys
SectionEnd

Function .onInstFailed
  Call restartVelmora
FunctionEnd
!endif
