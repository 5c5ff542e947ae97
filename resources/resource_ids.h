/* Resource identifiers of Velmora, shared by resources/velmora.rc and the
 * program code.
 * Plain #defines, so that windres and the C++ compiler both read this file. */
#ifndef VELMORA_RESOURCE_IDS_H
#define VELMORA_RESOURCE_IDS_H

/* Menu bar, menu resource 221. */
#define IDR_MAIN_MENU 221

/* "File" */
#define IDM_GO_TO_TODAY 40001
#define IDM_EXIT 40002
/* "Option" */
#define IDM_JALALI_MODE 40003
#define IDM_MILADI_MODE 40004
#define IDM_HIJRI_MODE 40009
#define IDM_ADD_TO_STARTUP 40005
#define IDM_REMOVE_FROM_STARTUP 40006 /* appended by the program, not in the resource */
/* "Help" */
#define IDM_CONTENTS 40007
#define IDM_CHECK_FOR_UPDATES 50000
#define IDM_ABOUT 40008
/* Added after the items above: File "Personal Occasions..." and "Export
 * Holidays...", Option "Reminders" (checked when on). */
#define IDM_PERSONAL_OCCASIONS 40010
#define IDM_EXPORT_HOLIDAYS 40011
#define IDM_REMINDERS 40012
#define IDM_OPEN_BY_THE_CLOCK 40020 /* Option menu, after "Reminders" */

/* Added after "Reminders": Option "Occasions Shown", the categories of the
 * official calendar (official holidays always, greyed). */
#define IDM_SHOW_HOLIDAYS 40015
#define IDM_SHOW_NATIONAL 40016
#define IDM_SHOW_RELIGIOUS 40017
#define IDM_SHOW_INTERNATIONAL 40018
#define IDM_SHOW_ANCIENT 40019
#define IDM_MONTH_EVENTS 40021 /* File menu, appended by the program: the events dialog */
#define IDM_COMING_DAYS 40050  /* File menu, appended after it: the coming days */

/* Added after those: Help "Update Calendar Data..." and "Import Calendar
 * Data...", Option "Hijri Month Start...". */
#define IDM_UPDATE_CALENDAR_DATA 40030
#define IDM_IMPORT_CALENDAR_DATA 40031
#define IDM_HIJRI_MONTH_START 40032
/* Help "Check Calendar Data Weekly" (checked when on), after "Import Calendar Data...". */
#define IDM_WEEKLY_DATA_CHECK 40033
/* Posted by the program itself when the weekly check is due (no menu item). */
#define IDM_DATA_CHECK_DUE 40034
/* Help "Use the Shipped Calendar Data" (checked while chosen), after "Check Calendar Data Weekly". */
#define IDM_USE_SHIPPED_DATA 40061
/* Sent by the download's progress dialog when the user cancels it (no menu item). */
#define IDM_CANCEL_DATA_DOWNLOAD 40062
/* The download's progress dialog: what has arrived so far. */
#define IDC_DL_TEXT 1301

/* Option "Language", after "Hijri Month Start...": the interface in
 * Persian, in English, or as the Windows display language (checked: the
 * choice in force). */
#define IDM_LANGUAGE_PERSIAN 40040
#define IDM_LANGUAGE_ENGLISH 40041
#define IDM_LANGUAGE_AS_WINDOWS 40042
/* Option "Remind of Holidays the Day Before" (checked when on), after "Language". */
#define IDM_REMIND_HOLIDAYS_DAY_BEFORE 40070

/* Commands of the keys only (no menu item). */
#define IDM_PREVIOUS_YEAR 40013
#define IDM_NEXT_YEAR 40014

/* Tray menu: first sub-menu of menu "SYSTRAY". */
#define IDM_TRAY_OPEN 10002
#define IDM_TRAY_EXIT 10004
/* Sub-menu "Copy Today's Date", after "Exit". */
#define IDM_COPY_PERSIAN_WORDS 10010  /* ۱ دی ۱۴۰۵ */
#define IDM_COPY_PERSIAN_DIGITS 10011 /* ۱۴۰۵/۱۰/۰۱ */
#define IDM_COPY_PERSIAN_ASCII 10012  /* 1405/10/01 */
#define IDM_COPY_GREGORIAN 10013      /* 2026-12-22 */
#define IDM_COPY_HIJRI 10014          /* ۱ رجب ۱۴۴۸ */

/* Events dialog "EVENTDLG": the list-view control used as a drawing surface
 */
#define IDC_EVENTS_LIST 1041

/* Personal occasions dialog "PERSONALDLG". */
#define IDC_PERSONAL_LIST 1101
#define IDC_PERSONAL_CALENDAR 1102
#define IDC_PERSONAL_MONTH 1103
#define IDC_PERSONAL_DAY 1104
#define IDC_PERSONAL_TEXT 1105
#define IDC_PERSONAL_HOLIDAY 1106
#define IDC_PERSONAL_ADD 1107
#define IDC_PERSONAL_CHANGE 1108
#define IDC_PERSONAL_REMOVE 1109
#define IDC_PERSONAL_MESSAGE 1110
/* Made by the program in a row of its own below the Holiday box. */
#define IDC_PERSONAL_REPEAT 1111
#define IDC_PERSONAL_YEAR 1112
#define IDC_PERSONAL_LEAD 1113

/* Hijri month start dialog "HIJRIMONTHDLG". */
#define IDC_HM_MONTH 1201
#define IDC_HM_TABLE 1202
#define IDC_HM_EARLIER 1203
#define IDC_HM_LATER 1204
#define IDC_HM_DATE 1205
#define IDC_HM_SET 1206
#define IDC_HM_LIST 1207
#define IDC_HM_REMOVE 1208
#define IDC_HM_MESSAGE 1209

/* Weekday pictures: 214 Friday ... 220 Saturday.  Column p of the
 * Jalali weekday row shows bitmap IDB_WEEKDAY_FIRST + p. */
#define IDB_WEEKDAY_FRIDAY 214
#define IDB_WEEKDAY_THURSDAY 215
#define IDB_WEEKDAY_WEDNESDAY 216
#define IDB_WEEKDAY_TUESDAY 217
#define IDB_WEEKDAY_MONDAY 218
#define IDB_WEEKDAY_SUNDAY 219
#define IDB_WEEKDAY_SATURDAY 220
#define IDB_WEEKDAY_FIRST IDB_WEEKDAY_FRIDAY
#define IDB_WEEKDAY_LAST IDB_WEEKDAY_SATURDAY

/* Button faces. */
#define IDB_EVENTS_BUTTON 1037 /* "مناسبتها", face of eventsButton (id 7) */
#define IDB_NEXT_MONTH 1700    /* double chevron pointing left, nextMonthButton (id 6) */
#define IDB_PREV_MONTH 1800    /* double chevron pointing right, prevMonthButton (id 5) */

/* Tray icons: group icon IDI_TRAY_DAY_BASE + d shows the Persian
 * day of month d (1 to 31). */
#define IDI_TRAY_DAY_BASE 101
#define IDI_TRAY_DAY_FIRST 102
#define IDI_TRAY_DAY_LAST 132

/* The About box's static controls have no id of their own; its button is
 * IDOK (1).  The manifest is resource 1 of type RT_MANIFEST (24). */
#define IDC_STATIC_TEXT (-1)
#define IDR_VELMORA_MANIFEST 1

/* Named resources.  Resource names are stored in upper case and looked up
 * without regard to case, so L"calendar" finds "CALENDAR" as well. */
#ifndef RC_INVOKED
#define VELMORA_RES_CALENDAR_ICON L"CALENDAR"             /* group icon, class icon */
#define VELMORA_RES_CALENDAR_LARGE_ICON L"CALENDAR_LARGE" /* 48 and 64, the About box's */
#define VELMORA_RES_TRAY_MENU L"SYSTRAY"                  /* menu */
#define VELMORA_RES_ABOUT_BOX L"ABOUTBOX"                 /* dialog */
#define VELMORA_RES_EVENTS_DIALOG L"EVENTDLG"             /* dialog */
#define VELMORA_RES_PERSONAL_DIALOG L"PERSONALDLG"        /* dialog */
#define VELMORA_RES_HIJRI_MONTH_DIALOG L"HIJRIMONTHDLG"   /* dialog */
#define VELMORA_RES_DOWNLOAD_DIALOG L"DOWNLOADDLG"        /* dialog */
#endif

#endif /* VELMORA_RESOURCE_IDS_H */
