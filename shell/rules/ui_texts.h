// Every text the program writes in its windows, menus made at run time and
// message boxes, each one entry with its English and its Persian form. The
// English texts of the calendar, files and updates code are here as well,
// as they make them (%1 for what they put in), so that translateMessage
// finds their Persian form. How to add one: docs/interface-texts.md.
//
// Persian: Persian digits, Persian punctuation, a Latin run (a file name,
// an address, a key) between U+2066 U+200E and U+200E U+2069 so that it
// keeps its order, also where a renderer knows no isolates.
#pragma once
#include "shell/rules/ui_text.h"

// X(name, English, Persian)
#define VELMORA_UI_TEXTS(X)                                                                          \
  /* Menu items made at run time. */                                                                \
  X(MonthEventsItem, u"Month's Occasions...\tCtrl+E", u"مناسبت‌های ماه...\tCtrl+E")                \
  X(ComingDaysItem, u"Coming Days\tCtrl+D", u"روزهای پیش رو\tCtrl+D")                            \
  X(RemoveFromStartupItem, u"Remove From Startup", u"حذف از اجرای خودکار")                          \
  X(AddToStartupItem, u"Add to Startup", u"افزودن به اجرای خودکار")                                  \
  X(AddToStartupAgainItem, u"Add To Startup", u"افزودن به اجرای خودکار")                             \
  X(PersonalOccasionsItem, u"Personal Occasions...", u"مناسبت‌های شخصی...")                          \
  /* Titles of message boxes and file dialogs. */                                                    \
  X(ProgramTitle, u"Velmora", u"ولمورا")                                                             \
  X(ExportHolidaysTitle, u"Export Holidays", u"برون‌بری تعطیلات")                                     \
  X(UpdateCalendarDataTitle, u"Update Calendar Data", u"به‌روزرسانی داده‌های تقویم")                  \
  X(ImportCalendarDataTitle, u"Import Calendar Data", u"درون‌ریزی داده‌های تقویم")                    \
  X(UseShippedDataTitle, u"Use the Shipped Calendar Data", u"داده‌های همراه برنامه")                   \
  X(ICalendarFiles, u"iCalendar (*.ics)", u"\u2066\u200EiCalendar (*.ics)\u200E\u2069")                                      \
  X(CalendarDataFiles, u"Calendar data (*.vdp)", u"داده‌های تقویم (\u2066\u200E*.vdp\u200E\u2069)")                           \
  X(AllFiles, u"All files (*.*)", u"همهٔ پرونده‌ها (\u2066\u200E*.*\u200E\u2069)")                                            \
  /* Questions. */                                                                                   \
  X(IncludeOwnOccasions,                                                                             \
    u"Include your own occasions in the exported file?\n\n"                                          \
    u"Choose No for a file you share: it then holds the official holidays only.",                    \
    u"مناسبت‌های شخصی‌تان هم در پرونده بیاید؟\n\n"                                                   \
    u"برای پرونده‌ای که با دیگران هم‌رسانی می‌کنید «خیر» را بزنید تا تنها تعطیلات رسمی در آن باشد.")      \
  X(WeeklyDataCheckQuestion,                                                                         \
    u"It is a week since Velmora last looked for newer calendar data. "                              \
    u"Look now?\n\n(Help > Check Calendar Data Weekly turns this off.)",                              \
    u"یک هفته از آخرین باری که ولمورا داده‌های تازه‌تر تقویم را جست گذشته است. "                       \
    u"اکنون بجوید؟\n\n«راهنما» ← «بررسی هفتگی داده‌های تقویم» این پرسش را خاموش می‌کند.")              \
  /* Messages of the window. */                                                                      \
  X(NoProgramToOpen, u"No program was found to open this:\n%1",                                      \
    u"برنامه‌ای برای باز کردن این مورد پیدا نشد:\n%1")                                               \
  X(YearOutsideHijriTable,                                                                           \
    u"The year %1 lies outside the Hijri table, so its lunar holidays are unknown.",                 \
    u"سال %1 بیرون از جدول قمری است، پس تعطیلات قمری آن دانسته نیست.")                              \
  X(DataInstalled,                                                                                   \
    u"Calendar data version %1 of %2 is installed and in use. The data used before it is kept.",     \
    u"نسخهٔ %1 داده‌های تقویم، به تاریخ %2، نصب شد و به کار می‌رود. داده‌های پیشین نگه داشته شد.")     \
  X(NothingChangedAfter, u"%1 Nothing was changed.", u"%1 چیزی تغییر نکرد.")                         \
  X(NothingSavedAfter, u"%1 Nothing was saved.", u"%1 چیزی ذخیره نشد.")                              \
  /* Calendar data: items a copy cannot use, and the download's end. */                            \
  X(UpdateItem, u"Update Calendar Data...", u"به‌روزرسانی داده‌های تقویم...")                        \
  X(ImportItem, u"Import Calendar Data...", u"درون‌ریزی داده‌های تقویم...")                          \
  X(UpdatePageItem, u"Check for Updates", u"جست‌وجوی نسخهٔ تازه")                                    \
  X(UpdateNoKeyItem, u"Update Calendar Data (this copy trusts no data key)",                        \
    u"به‌روزرسانی داده‌های تقویم (این نسخه به هیچ کلید داده‌ای اعتماد ندارد)")                    \
  X(ImportNoKeyItem, u"Import Calendar Data (this copy trusts no data key)",                        \
    u"درون‌ریزی داده‌های تقویم (این نسخه به هیچ کلید داده‌ای اعتماد ندارد)")                      \
  X(UpdateNoAddressItem, u"Update Calendar Data (this copy names no address)",                      \
    u"به‌روزرسانی داده‌های تقویم (این نسخه نشانی‌ای برای داده‌ها ندارد)")                           \
  X(UpdatePageNoSiteItem, u"Check for Updates (this copy names no site)",                           \
    u"جست‌وجوی نسخهٔ تازه (این نسخه وب‌گاهی ندارد)")                                               \
  X(NoTrustedKey,                                                                                    \
    u"This copy of Velmora trusts no key for calendar data packages, so it cannot tell a genuine package from a changed one and installs none. Meanwhile Option > Hijri Month Start... sets the first day of a Hijri month when it is announced. Nothing was changed.", \
    u"این نسخهٔ ولمورا به هیچ کلیدی برای بسته‌های داده‌ی تقویم اعتماد ندارد، پس بستهٔ درست را از بستهٔ دست‌کاری‌شده باز نمی‌شناسد و هیچ بسته‌ای نصب نمی‌کند. تا آن زمان «گزینه‌ها > آغاز ماه قمری...» آغاز یک ماه قمری را هنگام اعلام آن تعیین می‌کند. چیزی تغییر نکرد.") \
  X(NoDataAddress,                                                                                   \
    u"This copy of Velmora names no address for calendar data packages. Import Calendar Data... installs a package file you have. Meanwhile Option > Hijri Month Start... sets the first day of a Hijri month when it is announced. Nothing was changed.", \
    u"این نسخهٔ ولمورا نشانی‌ای برای بسته‌های داده‌ی تقویم ندارد. «درون‌ریزی داده‌های تقویم...» بسته‌ای را که دارید نصب می‌کند. تا آن زمان «گزینه‌ها > آغاز ماه قمری...» آغاز یک ماه قمری را هنگام اعلام آن تعیین می‌کند. چیزی تغییر نکرد.") \
  X(DownloadCancelled, u"The download was cancelled. Nothing was changed.",                         \
    u"دریافت لغو شد. چیزی تغییر نکرد.")                                                             \
  X(FileCannotBeRead, u"The file cannot be read. Nothing was changed.",                              \
    u"پرونده خوانده نمی‌شود. چیزی تغییر نکرد.")                                                     \
  /* Personal Occasions. */                                                                          \
  X(PersonalRow, u"%1 %2 (%3): %4", u"%1 %2 (%3): %4")                                               \
  X(HolidayMark, u"  [holiday]", u"  [تعطیل]")                                                        \
  X(LongerThanVelmoraReads, u"  (longer than Velmora reads)", u"  (بلندتر از آنچه ولمورا می‌خواند)")  \
  X(ShowsWhenSafarHas29Days, u"  (in years when Safar has 29 days)",                                 \
    u"  (در سال‌هایی که صفر ۲۹ روز است)")                                                          \
  X(ShowsWhenSafarHas30Days, u"  (in years when Safar has 30 days)",                                 \
    u"  (در سال‌هایی که صفر ۳۰ روز است)")                                                          \
  X(ShowsBeyondHijriTable, u"  (in years beyond the Hijri table)",                                  \
    u"  (در سال‌های بیرون از جدول قمری)")                                                           \
  X(LineTooLongToChange,                                                                             \
    u"This line is longer than Velmora reads: only its beginning is shown, and it can be removed here but changed only in Notepad.", \
    u"این سطر بلندتر از آن است که ولمورا بخواند: تنها آغازش نشان داده می‌شود؛ اینجا می‌توان حذفش کرد ولی تغییرش تنها در \u2066\u200ENotepad\u200E\u2069 شدنی است.") \
  X(ShowsNever, u"  (not shown: an earlier line for this day comes first)",                         \
    u"  (نشان داده نمی‌شود: سطری پیش‌تر برای همین روز آمده است)")                                   \
  X(ChooseOccasionFirst, u"Choose an occasion in the list first.",                                   \
    u"نخست مناسبتی را در فهرست برگزینید.")                                                           \
  X(Removed, u"Removed.", u"حذف شد.")                                                                \
  X(Saved, u"Saved.", u"ذخیره شد.")                                                                  \
  X(PastedSeveralLines,                                                                              \
    u"The pasted text has more than one line; the text of an occasion is one line. Nothing was "     \
    u"pasted.",                                                                                      \
    u"متن چسبانده‌شده بیش از یک سطر دارد؛ متن یک مناسبت یک سطر است. چیزی چسبانده نشد.")                \
  X(PersianCalendarName, u"Persian", u"خورشیدی")                                                     \
  X(GregorianCalendarName, u"Gregorian", u"میلادی")                                                  \
  X(HijriCalendarName, u"Hijri", u"قمری")                                                            \
  X(ChooseCalendar, u"Choose the calendar: Persian, Gregorian or Hijri.",                            \
    u"تقویم را برگزینید: خورشیدی، میلادی یا قمری.")                                                  \
  X(ChooseMonth, u"Choose a month from 1 to 12.", u"ماهی از ۱ تا ۱۲ برگزینید.")                      \
  X(DayOutOfRange, u"The day must be a number from 1 to %1 in this month.",                          \
    u"روز در این ماه باید عددی از ۱ تا %1 باشد.")                                                    \
  X(HolidayOrNot, u"An occasion is a holiday or not (flag 1 or 0).",                                 \
    u"مناسبت یا تعطیل است یا نیست (نشانهٔ ۱ یا ۰).")                                                 \
  X(TypeOccasionText, u"Type the text of the occasion.", u"متن مناسبت را بنویسید.")                 \
  X(OnlyInvisibleMarks, u"The text holds only invisible marks; type the text of the occasion.",      \
    u"متن تنها نشانه‌های نامرئی دارد؛ متن مناسبت را بنویسید.")                                      \
  X(TextOneLine, u"The text must be one line, without control characters.",                         \
    u"متن باید یک سطر و بی‌نویسه‌های کنترلی باشد.")                                                  \
  X(TextUnsavable, u"The text holds a character that cannot be saved.",                              \
    u"متن نویسه‌ای دارد که ذخیره نمی‌شود.")                                                        \
  X(TextTooLong, u"The text has %1 characters; at most %2 fit.",                                     \
    u"متن %1 نویسه دارد؛ حداکثر %2 نویسه جا می‌گیرد.")                                              \
  X(ThirtyEsfand, u"30 Esfand is there only in leap years, so the occasion shows only then.",        \
    u"۳۰ اسفند تنها در سال‌های کبیسه هست، پس مناسبت تنها در آن سال‌ها دیده می‌شود.")                   \
  X(TwentyNineFebruary, u"29 February is there only in leap years, so the occasion shows only then.", \
    u"۲۹ فوریه تنها در سال‌های کبیسه هست، پس مناسبت تنها در آن سال‌ها دیده می‌شود.")                   \
  X(HijriThirtieth, u"A Hijri month has 30 days only in some years; the occasion shows only then.",   \
    u"ماه قمری تنها در برخی سال‌ها ۳۰ روز دارد؛ مناسبت تنها در آن سال‌ها دیده می‌شود.")                \
  X(DamagedUtf8,                                                                                     \
    u"Your occasions file is UTF-8 with a damaged byte on line %1, so saving would spoil its text. " \
    u"Correct that line in Notepad and save it as UTF-8. Nothing was changed.",                      \
    u"پروندهٔ مناسبت‌های شما \u2066\u200EUTF-8\u200E\u2069 است و در سطر %1 بایتی خراب دارد، پس ذخیره متن آن را خراب می‌کند. " \
    u"آن سطر را در \u2066\u200ENotepad\u200E\u2069 درست کنید و با \u2066\u200EUTF-8\u200E\u2069 ذخیره کنید. چیزی تغییر نکرد.")                         \
  X(OccasionGone,                                                                                    \
    u"The occasion on %1 is no longer in the file as it was listed (changed or removed meanwhile). "  \
    u"Nothing was changed; the list shows the file as it is now.",                                   \
    u"مناسبتِ %1 دیگر آن‌گونه که در فهرست بود در پرونده نیست (در این میان تغییر کرده یا حذف شده است). " \
    u"چیزی تغییر نکرد؛ فهرست اکنون پرونده را همان‌گونه که هست نشان می‌دهد.")                          \
  X(OccasionDayTaken, u"There is already an occasion on %1; change that one instead.",               \
    u"در %1 از پیش مناسبتی هست؛ به جای آن، همان را تغییر دهید.")                                     \
  X(OccasionDay, u"%1/%2 (%3)", u"%1/%2 (%3)")                                                       \
  /* Saving a file of the user. */                                                                   \
  X(FileInUse, u"the file is in use by another program", u"پرونده در دست برنامهٔ دیگری است")          \
  X(AccessDenied, u"access is denied", u"دسترسی داده نشد")                                           \
  X(DiskFull, u"the disk is full", u"دیسک پر است")                                                   \
  X(WindowsError, u"Windows error %1", u"خطای ویندوز %1")                                            \
  X(ReasonThenNothingSaved, u"%1: %2. Nothing was saved.", u"%1: %2. چیزی ذخیره نشد.")               \
  X(FileTooLarge, u"it has %1 MB, more than the %2 MB an occasions file may have",                   \
    u"%1 مگابایت است، بیش از %2 مگابایتی که پروندهٔ مناسبت‌ها می‌تواند داشته باشد")                    \
  X(FileGrew, u"it grew past the %1 MB an occasions file may have",                                  \
    u"از %1 مگابایتی که پروندهٔ مناسبت‌ها می‌تواند داشته باشد بزرگ‌تر شد")                              \
  X(ReadOnlyFile, u"The file is read-only. Nothing was saved.", u"پرونده فقط‌خواندنی است. چیزی ذخیره نشد.") \
  X(OwnFolderUnknown, u"The folder for your own files is unknown.",                                  \
    u"پوشهٔ پرونده‌های شخصی شما دانسته نیست.")                                                       \
  X(OwnFolderUnknownNothingSaved, u"The folder for your own files is unknown. Nothing was saved.",   \
    u"پوشهٔ پرونده‌های شخصی شما دانسته نیست. چیزی ذخیره نشد.")                                       \
  X(OwnFolderUnknownDataKept,                                                                        \
    u"The folder for your own files is unknown. The data in use was not changed.",                   \
    u"پوشهٔ پرونده‌های شخصی شما دانسته نیست. داده‌هایی که به کار می‌روند تغییر نکردند.")               \
  X(CannotReadOccasionsFile, u"Cannot read your occasions file: %1.",                                \
    u"پروندهٔ مناسبت‌های شما خوانده نمی‌شود: %1.")                                                   \
  X(CannotReadOccasionsFileShort, u"Cannot read your occasions file",                                \
    u"پروندهٔ مناسبت‌های شما خوانده نمی‌شود")                                                        \
  X(CannotWriteFile, u"Cannot write the file: %1. Nothing was saved.",                               \
    u"پرونده نوشته نمی‌شود: %1. چیزی ذخیره نشد.")                                                    \
  X(CannotReplaceFile, u"Cannot replace the file: %1. Nothing was saved.",                           \
    u"پرونده جایگزین نمی‌شود: %1. چیزی ذخیره نشد.")                                                  \
  X(CannotReplaceFileShort, u"Cannot replace the file", u"پرونده جایگزین نمی‌شود")                    \
  X(CannotSaveFile, u"Cannot save the file: %1. Nothing was saved.",                                 \
    u"پرونده ذخیره نمی‌شود: %1. چیزی ذخیره نشد.")                                                    \
  X(CannotSaveFileShort, u"Cannot save the file", u"پرونده ذخیره نمی‌شود")                            \
  X(CannotMakeOccasionsFolder, u"Cannot make the folder for your occasions",                         \
    u"پوشهٔ مناسبت‌های شما ساخته نمی‌شود")                                                           \
  X(CannotMakeOwnFolderNothingSaved, u"Cannot make the folder for your own files. Nothing was saved.", \
    u"پوشهٔ پرونده‌های شخصی شما ساخته نمی‌شود. چیزی ذخیره نشد.")                                     \
  X(CannotWriteBeside, u"Cannot write beside the file", u"کنار پرونده چیزی نوشته نمی‌شود")           \
  X(CannotKeepPrevious, u"Cannot keep the previous version", u"نسخهٔ پیشین نگه داشته نمی‌شود")         \
  X(CannotKeepOriginal, u"Cannot keep the original as %1", u"نسخهٔ اصلی با نام %1 نگه داشته نمی‌شود")  \
  X(NotUtf8OriginalThere,                                                                            \
    u"Your occasions file is not UTF-8 and is rewritten as UTF-8 when it is saved, but %1, meant "   \
    u"for its original, is there already. Move that file elsewhere and try again. Nothing was "       \
    u"saved.",                                                                                       \
    u"پروندهٔ مناسبت‌های شما \u2066\u200EUTF-8\u200E\u2069 نیست و هنگام ذخیره با \u2066\u200EUTF-8\u200E\u2069 بازنویسی می‌شود، اما %1 که برای "      \
    u"نسخهٔ اصلی آن است از پیش هست. آن پرونده را جای دیگری ببرید و دوباره امتحان کنید. چیزی ذخیره نشد.") \
  X(ChangedMeanwhileKept,                                                                            \
    u"%1 (The file was changed by another program meanwhile and is kept as it changed it.)",        \
    u"%1 (برنامهٔ دیگری در این میان پرونده را تغییر داد و پرونده همان‌گونه که آن برنامه تغییرش داد نگه داشته شد.)") \
  X(WasWindows1256,                                                                                  \
    u"Your file was in the Windows-1256 encoding; it is UTF-8 now, and the original is kept as %1.",  \
    u"پروندهٔ شما با رمزگذاری \u2066\u200EWindows-1256\u200E\u2069 بود؛ اکنون \u2066\u200EUTF-8\u200E\u2069 است و نسخهٔ اصلی با نام %1 نگه داشته شد.") \
  X(PreviousNotKept, u"The previous version could not be kept as %1: %2; it is %3.",                 \
    u"نسخهٔ پیشین با نام %1 نگه داشته نشد: %2؛ آن نسخه اکنون %3 است.")                                \
  X(MayLackChange,                                                                                   \
    u"The file may lack a change another program made meanwhile; the version before this save is "  \
    u"kept as %1.",                                                                                  \
    u"شاید تغییری که برنامهٔ دیگری در این میان داده در پرونده نباشد؛ نسخهٔ پیش از این ذخیره با نام %1 " \
    u"نگه داشته شد.")                                                                                \
  X(ReasonThenMayLack, u"%1: %2. %3", u"%1: %2. %3")                                                 \
  X(KeptChanging, u"another program kept changing it", u"برنامهٔ دیگری پیوسته تغییرش می‌داد")          \
  X(KeptChangingWhileSaved, u"Another program kept changing the file while it was saved. %1",        \
    u"برنامهٔ دیگری هنگام ذخیره پیوسته پرونده را تغییر می‌داد. %1")                                   \
  /* Calendar data updates. */                                                                       \
  X(CannotMakeOwnFolder, u"Cannot make the folder for your own files",                               \
    u"پوشهٔ پرونده‌های شخصی شما ساخته نمی‌شود")                                                      \
  X(CannotMakeDataFolder, u"Cannot make the folder for the new data", u"پوشهٔ داده‌های تازه ساخته نمی‌شود") \
  X(CannotWriteData, u"Cannot write the new data", u"داده‌های تازه نوشته نمی‌شوند")                     \
  X(CannotKeepPreviousData, u"Cannot keep the previous data", u"داده‌های پیشین نگه داشته نمی‌شوند")    \
  X(CannotPlaceData, u"Cannot put the new data in place", u"داده‌های تازه سر جایشان گذاشته نمی‌شوند")  \
  X(WindowsErrorDataKept, u"%1 (Windows error %2). The data in use was not changed.",                \
    u"%1 (خطای ویندوز %2). داده‌هایی که به کار می‌روند تغییر نکردند.")                                 \
  X(ServerTimedOut, u"The server did not answer in time.", u"سرور به‌موقع پاسخ نداد.")              \
  X(ServerNameUnknown, u"The server's name could not be found.", u"نام سرور پیدا نشد.")             \
  X(ServerUnreachable, u"The server could not be reached.", u"به سرور دسترسی پیدا نشد.")                 \
  X(ConnectionBroken, u"The connection to the server was broken.", u"اتصال به سرور قطع شد.")          \
  X(ConnectionUntrusted, u"The server's secure connection could not be trusted.",                    \
    u"اتصال امن سرور قابل اعتماد نبود.")                                                          \
  X(DownloadFailed, u"The download failed (error %1).", u"بارگیری انجام نشد (خطای %1).")             \
  X(NoDataAtAddress, u"The server has no calendar data at that address (HTTP status %1).",            \
    u"سرور در آن نشانی داده‌ای از تقویم ندارد (وضعیت \u2066\u200EHTTP\u200E\u2069 %1).")                                    \
  X(PackageTooLarge, u"The file is far larger than any calendar data package, so it was not read.",   \
    u"پرونده از هر بستهٔ داده‌های تقویم بسیار بزرگ‌تر است، پس خوانده نشد.")                           \
  X(PackageUnsigned, u"The file is not a signed calendar data package (or it was cut short).",        \
    u"پرونده بستهٔ امضاشدهٔ داده‌های تقویم نیست (یا ناقص است).")                                     \
  X(PackageSignatureWrong,                                                                           \
    u"The package's signature does not match Velmora's key: it was changed or did not come from "    \
    u"Velmora's maintainers.",                                                                       \
    u"امضای بسته با کلید ولمورا نمی‌خواند: یا تغییر کرده است یا از نگه‌دارندگان ولمورا نیامده است.")    \
  X(PackageLayoutWrong, u"The package is signed but its contents are not laid out as calendar data.", \
    u"بسته امضا شده است اما محتوای آن به شکل داده‌های تقویم نیست.")                                  \
  X(PackageNotNewer, u"The package is not newer than the calendar data in use (version %1).",         \
    u"بسته از داده‌های تقویمی که به کار می‌روند تازه‌تر نیست (نسخهٔ %1).")                             \
  X(AddressNotHttps, u"The update address must start with https://.",                               \
    u"نشانی به‌روزرسانی باید با \u2066\u200Ehttps://\u200E\u2069 آغاز شود.")                                       \
  X(AddressWithUser, u"The update address must not hold a user name or password.",                   \
    u"نشانی به‌روزرسانی نباید نام کاربری یا گذرواژه داشته باشد.")                                    \
  X(AddressUnclosedBracket, u"The update address has an unclosed [ in its host.",                    \
    u"در میزبانِ نشانی به‌روزرسانی یک «[» بسته نشده است.")                                           \
  X(AddressTextAfterHost, u"The update address has text after its host.",                           \
    u"نشانی به‌روزرسانی پس از میزبان متن دیگری دارد.")                                               \
  X(AddressNoHost, u"The update address names no valid host.", u"نشانی به‌روزرسانی میزبان درستی ندارد.") \
  X(AddressBadPort, u"The update address has an invalid port.", u"درگاه نشانی به‌روزرسانی نادرست است.") \
  X(AddressPlainHttp,                                                                                \
    u"The update address must use https:// (plain http is allowed only for this computer's own "     \
    u"loopback address).",                                                                           \
    u"نشانی به‌روزرسانی باید \u2066\u200Ehttps://\u200E\u2069 باشد (\u2066\u200Ehttp\u200E\u2069 ساده تنها برای نشانی "          \
    u"درونی همین رایانه پذیرفته است).")                                                              \
  /* Hijri Month Start. */                                                                           \
  X(MonthStartsOn, u"%1 is %2", u"%1: %2")                                                           \
  X(SetByYouTableSays, u"%1: set by you (the calendar data says %2)",                                \
    u"%1، به انتخاب شما (داده‌های تقویم: %2)")                                                       \
  X(PredictedMayMove, u"%1: predicted, it may move by a day", u"%1، پیش‌بینی، شاید یک روز جابه‌جا شود") \
  X(OnTheRecord, u"%1: on the record", u"%1، ثبت‌شده")                                                \
  X(CorrectionRow, u"%1: %2, set by you", u"%1: %2، به انتخاب شما")                                  \
  X(DataNowAgrees, u"%1 (the calendar data now agrees)", u"%1 (داده‌های تقویم اکنون هم همین را می‌گویند)") \
  X(DataSays, u"%1 (calendar data: %2)", u"%1 (داده‌های تقویم: %2)")                                 \
  X(NotInForce, u"%1 (not in force)", u"%1 (بی‌اثر)")                                                 \
  X(CorrectionsDoNotFit,                                                                             \
    u"Your corrections do not fit the calendar data in use, so none is in force: %1 Change or "      \
    u"remove them.",                                                                                 \
    u"اصلاح‌های شما با داده‌های تقویمی که به کار می‌روند جور نیستند، پس هیچ‌کدام اثر ندارد: %1 آن‌ها را " \
    u"تغییر دهید یا حذف کنید.")                                                                      \
  X(BackToTableDay, u"Back to the calendar data's day.", u"به روزِ داده‌های تقویم برگشت.")              \
  X(MonthBeforeEndsLater,                                                                            \
    u"Saved. The month before now ends a day later; the months after keep their days.",              \
    u"ذخیره شد. ماه پیشین اکنون یک روز دیرتر پایان می‌یابد؛ ماه‌های پس از آن روزهایشان را نگه می‌دارند.") \
  X(MonthBeforeEndsEarlier,                                                                          \
    u"Saved. The month before now ends a day earlier; the months after keep their days.",            \
    u"ذخیره شد. ماه پیشین اکنون یک روز زودتر پایان می‌یابد؛ ماه‌های پس از آن روزهایشان را نگه می‌دارند.") \
  X(TypeFirstDay, u"Type the first day as a Gregorian date, e.g. 2027-05-17.",                       \
    u"روز نخست را به تاریخ میلادی بنویسید، برای نمونه \u2066\u200E۲۰۲۷-۰۵-۱۷\u200E\u2069.")                         \
  X(ChooseCorrectionFirst, u"Choose a correction in the list first.",                                \
    u"نخست اصلاحی را در فهرست برگزینید.")                                                            \
  X(MonthLengthBroken,                                                                               \
    u"Starting %1 on %2 would make %3 %4 days long, but a Hijri month has 29 or 30 days. Correct "   \
    u"the month next to it as well, or choose another day.",                                         \
    u"آغاز %1 در %2، %3 را %4 روزه می‌کند، اما ماه قمری ۲۹ یا ۳۰ روز دارد. ماه کنار آن را هم اصلاح "  \
    u"کنید یا روز دیگری برگزینید.")                                                                  \
  X(YearLengthBroken,                                                                                \
    u"The corrections would make the Hijri year %1 %2 days long; a year has 353 to 355 days.",       \
    u"این اصلاح‌ها سال قمری %1 را %2 روزه می‌کنند؛ سال ۳۵۳ تا ۳۵۵ روز دارد.")

// Turns one entry of the list into a named constant, English form first, as UiText declares its
// members. The semicolon belongs to the macro because the list puts nothing between its entries.
// Neighbouring literals of a long text are joined by the compiler into one string, and commas
// inside quotes do not split the arguments, while one outside them would. The views point at
// string literals, which live as long as the program, so a UiText can be copied freely. inline
// lets every source file that includes this header share the same object.
#define VELMORA_DECLARE_UI_TEXT(name, english, persian) inline constexpr UiText name{english, persian};
namespace ui {
// First use of the list: X(Saved, ...) becomes ui::Saved, ready to be passed to say. The namespace
// keeps such short names out of the global scope. Two entries with one name do not compile, but
// two names may share a text: AddToStartupItem and AddToStartupAgainItem differ only in one
// English capital and have the same Persian form. Both forms of an entry are filled from one
// argument list, so %1 must mean the same thing in each. MonthLengthBroken, for example, takes
// four arguments in either language, and a number used in only one form would drop its value in
// the other.
VELMORA_UI_TEXTS(VELMORA_DECLARE_UI_TEXT)
}  // namespace ui
#undef VELMORA_DECLARE_UI_TEXT

// Second use of the same list, this time as array elements, so a new entry reaches both the named
// constants and the array without a second edit. The name is dropped here: an element can be
// recognised only by its texts or by its place, which follows the order of the list. The comma
// after the last element is allowed in an initializer, and the array takes its length from the
// number of entries. Patterns are stored unfilled, with %1 and the like still in them, and entries
// whose two forms are identical, such as OccasionDay, are included too.
#define VELMORA_LIST_UI_TEXT(name, english, persian) UiText{english, persian},
// Every entry, for translateMessage and for the checks that each has both forms.
inline constexpr UiText AllUiTexts[] = {VELMORA_UI_TEXTS(VELMORA_LIST_UI_TEXT)};
#undef VELMORA_LIST_UI_TEXT
