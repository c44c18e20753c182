<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="he_IL">
<context>
    <name>AddFontDialog</name>
    <message>
        <source>הוסף פונט מותאם</source>
        <translation>Add a custom font</translation>
    </message>
    <message>
        <source>שם הפונט</source>
        <translation>Font name</translation>
    </message>
    <message>
        <source>למשל: Rubik, Assistant...</source>
        <translation>e.g. Rubik, Assistant...</translation>
    </message>
    <message>
        <source>הכנס שם מדויק של פונט המותקן במחשב.</source>
        <translation>Enter the exact name of a font installed on this computer.</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>הוסף</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>AddSongsDialog</name>
    <message>
        <source>הוסף שירים</source>
        <translation>Add songs</translation>
    </message>
    <message>
        <source>חיפוש שירים...</source>
        <translation>Search songs...</translation>
    </message>
    <message>
        <source>לא נמצאו שירים</source>
        <translation>No songs found</translation>
    </message>
    <message>
        <source>ברשימה</source>
        <translation>In set</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>הוסף</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>AddToPlaylistDialog</name>
    <message>
        <source>הוסף לרשימת ניגון</source>
        <translation>Add to set list</translation>
    </message>
    <message>
        <source>שיר אחד</source>
        <translation>1 song</translation>
    </message>
    <message>
        <source>%1 שירים</source>
        <translation>%1 songs</translation>
    </message>
    <message>
        <source>אין שירים</source>
        <translation>No songs</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AddVersionDialog</name>
    <message>
        <source>הוסף גרסה</source>
        <translation>Add version</translation>
    </message>
    <message>
        <source>שם הגרסה</source>
        <translation>Version name</translation>
    </message>
    <message>
        <source>למשל: קל, מקורי...</source>
        <translation>e.g. Easy, Original...</translation>
    </message>
    <message>
        <source>העתק מגרסה קיימת (אופציונלי)</source>
        <translation>Copy an existing version (optional)</translation>
    </message>
    <message>
        <source>העתק מגרסה</source>
        <translation>Copy from version</translation>
    </message>
    <message>
        <source>ריק</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>הוסף</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>AutoAdvanceTile</name>
    <message>
        <source>מעבר אוטומטי לשיר הבא</source>
        <translation>Auto-advance to the next song</translation>
    </message>
    <message>
        <source>בסיום גלילה אוטומטית, עבור לשיר הבא</source>
        <translation>When auto-scroll reaches the end, go to the next song</translation>
    </message>
    <message>
        <source>השהיה לפני מעבר לשיר הבא: %1ש׳</source>
        <translation>Delay before the next song: %1 s</translation>
    </message>
    <message>
        <source>השהיה גלובלית לפני גלילה</source>
        <translation>Global delay before scrolling</translation>
    </message>
    <message>
        <source>גובר על הגדרת ההשהיה המקומית בכל שיר</source>
        <translation>Overrides each song&apos;s own delay</translation>
    </message>
    <message>
        <source>כבוי – כל שיר משתמש בהגדרה המקומית שלו</source>
        <translation>Off – each song uses its own delay</translation>
    </message>
    <message>
        <source>השהיה: %1ש׳</source>
        <translation>Delay: %1 s</translation>
    </message>
    <message>
        <source>השהיה לפני גלילה אוטומטית</source>
        <translation>Delay before auto-scroll</translation>
    </message>
</context>
<context>
    <name>AutomaticBackupList</name>
    <message>
        <source>הגיבוי האוטומטי לא נשמר: </source>
        <translation>The automatic backup was not saved: </translation>
    </message>
    <message>
        <source>d בMMMM yyyy</source>
        <translation>MMMM d, yyyy</translation>
    </message>
</context>
<context>
    <name>AutomaticBackupsSection</name>
    <message>
        <source>גיבוי אוטומטי</source>
        <translation>Automatic backup</translation>
    </message>
    <message>
        <source>שומר גיבוי…</source>
        <translation>Saving a backup…</translation>
    </message>
    <message>
        <source>עותק של כל הנתונים פעם ביום, בהפעלה; שבעת האחרונים נשמרים</source>
        <translation>A copy of all your data once a day, at start-up; the last seven are kept</translation>
    </message>
    <message>
        <source>עדיין אין גיבויים אוטומטיים</source>
        <translation>No automatic backups yet</translation>
    </message>
    <message>
        <source>שיר אחד</source>
        <translation>1 song</translation>
    </message>
    <message>
        <source>%1 שירים</source>
        <translation>%1 songs</translation>
    </message>
    <message>
        <source>שחזר</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>שחזר את הגיבוי מ־%1</source>
        <translation>Restore the backup of %1</translation>
    </message>
</context>
<context>
    <name>BookTemplateRepository</name>
    <message>
        <source>שירון רגיל</source>
        <translation>Standard songbook</translation>
    </message>
    <message>
        <source>שירון</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>תוכן העניינים</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>הערות</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>ChordBar</name>
    <message>
        <source>הזז אקורד ימינה</source>
        <translation>Move chord right</translation>
    </message>
    <message>
        <source>הזז אקורד שמאלה</source>
        <translation>Move chord left</translation>
    </message>
    <message>
        <source>הורד חצי טון</source>
        <translation>Transpose down a semitone</translation>
    </message>
    <message>
        <source>העלה חצי טון</source>
        <translation>Transpose up a semitone</translation>
    </message>
</context>
<context>
    <name>ChordNameDialog</name>
    <message>
        <source>שם האקורד</source>
        <translation>Chord name</translation>
    </message>
    <message>
        <source>למשל: Fsus4, C/E, Am7...</source>
        <translation>e.g. Fsus4, C/E, Am7...</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CustomChordEditing</name>
    <message>
        <source>למחוק את &quot;%1&quot;?</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
</context>
<context>
    <name>CustomChordManager</name>
    <message>
        <source>שגיאה בשמירת האקורד: </source>
        <translation>Could not save the chord: </translation>
    </message>
</context>
<context>
    <name>CustomChordsScreen</name>
    <message>
        <source>אקורדים מותאמים</source>
        <translation>Custom chords</translation>
    </message>
    <message>
        <source>אין אקורדים מותאמים. לחץ + להוספה.</source>
        <translation>No custom chords. Press + to add one.</translation>
    </message>
    <message>
        <source>ערוך</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>מחיקת אקורד</source>
        <translation>Delete chord</translation>
    </message>
    <message>
        <source>הוסף אקורד</source>
        <translation>Add chord</translation>
    </message>
</context>
<context>
    <name>DatabaseTransfer</name>
    <message>
        <source>שגיאה בייצוא: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <source>לא נמצא מסד נתונים לייצוא</source>
        <translation>There is no database to export</translation>
    </message>
    <message>
        <source>אין נתונים לייצוא</source>
        <translation>There is no data to export</translation>
    </message>
    <message>
        <source>שמור גיבוי מסד נתונים</source>
        <translation>Save a database backup</translation>
    </message>
    <message>
        <source>הגיבוי נשמר ב: </source>
        <translation>Backup saved to: </translation>
    </message>
    <message>
        <source>שגיאה בייבוא: </source>
        <translation>Import failed: </translation>
    </message>
    <message>
        <source>ייבוא מסד נתונים</source>
        <translation>Import database</translation>
    </message>
    <message>
        <source>הגיבוי שנבחר קטן בהרבה מהנתונים הקיימים (%1). האם לייבא אותו בכל זאת?</source>
        <translation>The chosen backup is much smaller than your current data (%1). Import it anyway?</translation>
    </message>
    <message>
        <source>ייבא</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>יובא קובץ אחד. הספרייה נטענה מחדש.</source>
        <translation>1 file imported. The library was reloaded.</translation>
    </message>
    <message>
        <source>יובאו %1 קבצים. הספרייה נטענה מחדש.</source>
        <translation>%1 files imported. The library was reloaded.</translation>
    </message>
    <message>
        <source>פעולה זו תחליף את כל הנתונים הקיימים. האם להמשיך?</source>
        <translation>This replaces all your current data. Continue?</translation>
    </message>
    <message>
        <source>בחר קבצי .hive לייבוא</source>
        <translation>Choose .hive files to import</translation>
    </message>
</context>
<context>
    <name>DefaultShortcuts</name>
    <message>
        <source>הזז אקורד שמאלה</source>
        <translation>Move chord left</translation>
    </message>
    <message>
        <source>הזז אקורד ימינה</source>
        <translation>Move chord right</translation>
    </message>
    <message>
        <source>אקורד %1</source>
        <translation>Chord %1</translation>
    </message>
</context>
<context>
    <name>DelaySlider</name>
    <message>
        <source>%1ש׳</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>EmptyState</name>
    <message>
        <source>לא נמצאו שירים עבור &quot;</source>
        <translation>No songs found for &quot;</translation>
    </message>
    <message>
        <source>אין שירים עדיין. הוסף שיר חדש בכפתור +, או ייבא שירים מקבצים ומתיקיות (JSON, ChordPro, גיליונות טקסט).</source>
        <translation>No songs yet. Add a new song with the + button, or import songs from files and folders (JSON, ChordPro, text chord sheets).</translation>
    </message>
    <message>
        <source>שיר חדש</source>
        <translation>New song</translation>
    </message>
    <message>
        <source>ייבוא שירים</source>
        <translation>Import songs</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>התיקייה לא נמצאה</source>
        <translation>Folder not found</translation>
    </message>
    <message>
        <source>הקובץ לא נמצא</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>יש להקליד שם קובץ</source>
        <translation>Type a file name</translation>
    </message>
    <message>
        <source>קיימת תיקייה בשם הזה</source>
        <translation>A folder with this name already exists</translation>
    </message>
    <message>
        <source>החלפת קובץ</source>
        <translation>Replace file</translation>
    </message>
    <message>
        <source>הקובץ </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> כבר קיים. להחליף אותו?</source>
        <translation> already exists. Replace it?</translation>
    </message>
    <message>
        <source>החלף</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>FileChooserDialog</name>
    <message>
        <source>לתיקייה שמעל</source>
        <translation>Up one folder</translation>
    </message>
    <message>
        <source>מעבר אל %1</source>
        <translation>Go to %1</translation>
    </message>
    <message>
        <source>נתיב</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>נבחר פריט אחד</source>
        <translation>1 item selected</translation>
    </message>
    <message>
        <source>נבחרו %1 פריטים</source>
        <translation>%1 items selected</translation>
    </message>
    <message>
        <source>נבחר קובץ אחד</source>
        <translation>1 file selected</translation>
    </message>
    <message>
        <source>נבחרו %1 קבצים</source>
        <translation>%1 files selected</translation>
    </message>
    <message>
        <source>לחיצה על קובץ מסמנת אותו; תיקייה מסמנים בתיבה שבשורה שלה (או ב־Space)</source>
        <translation>Click a file to check it; check a folder with the box on its row (or with Space)</translation>
    </message>
    <message>
        <source>לחיצה על קובץ מסמנת אותו; אפשר לסמן כמה</source>
        <translation>Click a file to check it; you can check several</translation>
    </message>
    <message>
        <source>בחירת התיקייה %1</source>
        <translation>Select the folder %1</translation>
    </message>
    <message>
        <source>אין כאן קבצים מתאימים</source>
        <translation>No matching files here</translation>
    </message>
    <message>
        <source>שם הקובץ</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>סוג הקובץ</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>פתח</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>FilterRow</name>
    <message>
        <source>מיון</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>א-ב</source>
        <translation>A–Z</translation>
    </message>
    <message>
        <source>לפי אמן</source>
        <translation>By artist</translation>
    </message>
</context>
<context>
    <name>FolderListing</name>
    <message>
        <source>בית</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>מסמכים</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>הורדות</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>שולחן עבודה</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>התיקייה לא נמצאה</source>
        <translation>Folder not found</translation>
    </message>
    <message>
        <source>זו אינה תיקייה</source>
        <translation>This is not a folder</translation>
    </message>
    <message>
        <source>אין הרשאה לקרוא את התיקייה</source>
        <translation>No permission to read this folder</translation>
    </message>
</context>
<context>
    <name>FontFamilyTile</name>
    <message>
        <source>ברירת מחדל</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>גופן</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>הוסף פונט מותאם</source>
        <translation>Add a custom font</translation>
    </message>
    <message>
        <source>הסר פונט מותאם</source>
        <translation>Remove custom font</translation>
    </message>
    <message>
        <source>גופן טקסט השירים</source>
        <translation>Song text font</translation>
    </message>
</context>
<context>
    <name>HeaderArea</name>
    <message>
        <source>שם השיר</source>
        <translation>Song title</translation>
    </message>
    <message>
        <source>אמן</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>סולם</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>מהירות:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>מהירות גלילה</source>
        <translation>Scroll speed</translation>
    </message>
</context>
<context>
    <name>ImportProgressDialog</name>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>IndexOptions</name>
    <message>
        <source>אינדקס א-ב</source>
        <translation>A–Z index</translation>
    </message>
    <message>
        <source>אינדקס אמנים</source>
        <translation>Artist index</translation>
    </message>
    <message>
        <source>אינדקס תגיות</source>
        <translation>Tag index</translation>
    </message>
</context>
<context>
    <name>LibraryController</name>
    <message>
        <source>שגיאה: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>שגיאה ביצירת שיר: </source>
        <translation>Could not create the song: </translation>
    </message>
    <message>
        <source>אין שירים לניגון אקראי</source>
        <translation>No songs to shuffle</translation>
    </message>
    <message>
        <source>אין תגיות. צור תגיות בהגדרות.</source>
        <translation>No tags. Create tags in Settings.</translation>
    </message>
    <message>
        <source>שגיאה בשמירת התגיות: </source>
        <translation>Could not save the tags: </translation>
    </message>
    <message>
        <source>שגיאה בייצוא: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <source>שגיאה במחיקת השירים: </source>
        <translation>Could not delete the songs: </translation>
    </message>
</context>
<context>
    <name>LibraryScreen</name>
    <message>
        <source>נבחר שיר אחד</source>
        <translation>1 song selected</translation>
    </message>
    <message>
        <source>נבחרו %1 שירים</source>
        <translation>%1 songs selected</translation>
    </message>
    <message>
        <source>סיום הבחירה</source>
        <translation>Done selecting</translation>
    </message>
    <message>
        <source>בטל בחירת הכל</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>בחר הכל</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>רשימות ניגון</source>
        <translation>Set lists</translation>
    </message>
    <message>
        <source>ניגון אקראי</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>ייבוא שירים</source>
        <translation>Import songs</translation>
    </message>
    <message>
        <source>הגדרות</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>מסך מלא (F11)</source>
        <translation>Full screen (F11)</translation>
    </message>
    <message>
        <source>יציאה (Ctrl+Q)</source>
        <translation>Quit (Ctrl+Q)</translation>
    </message>
    <message>
        <source>מחיקת שירים</source>
        <translation>Delete songs</translation>
    </message>
    <message>
        <source>האם למחוק שיר אחד לצמיתות?</source>
        <translation>Delete 1 song permanently?</translation>
    </message>
    <message>
        <source>האם למחוק %1 שירים לצמיתות?</source>
        <translation>Delete %1 songs permanently?</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>הוסף שיר</source>
        <translation>Add song</translation>
    </message>
    <message>
        <source>ועוד %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>לייבא את השירים מהקובץ?</source>
        <translation>Import the songs from this file?</translation>
    </message>
    <message>
        <source>לייבא את השירים מ־%1 הקבצים?</source>
        <translation>Import the songs from these %1 files?</translation>
    </message>
    <message>
        <source>ייבא</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>ListStatus</name>
    <message>
        <source>שגיאה: %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>סגור</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>NameDialog</name>
    <message>
        <source>שם הרשימה</source>
        <translation>Set list name</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>NewTagDialog</name>
    <message>
        <source>תגית חדשה</source>
        <translation>New tag</translation>
    </message>
    <message>
        <source>שם התגית</source>
        <translation>Tag name</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>צור</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>PerformanceHeader</name>
    <message>
        <source>חזור</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ניגון אקראי</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>גרסה</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>מחק שיר</source>
        <translation>Delete song</translation>
    </message>
</context>
<context>
    <name>PerformanceScreen</name>
    <message>
        <source>מחיקת שיר</source>
        <translation>Delete song</translation>
    </message>
    <message>
        <source>האם למחוק את השיר לצמיתות?</source>
        <translation>Delete this song permanently?</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>שיר קודם</source>
        <translation>Previous song</translation>
    </message>
    <message>
        <source>שיר הבא</source>
        <translation>Next song</translation>
    </message>
</context>
<context>
    <name>PerformanceSession</name>
    <message>
        <source>סולם: </source>
        <translation>Key: </translation>
    </message>
    <message>
        <source>קאפו </source>
        <translation>Capo </translation>
    </message>
    <message>
        <source>שגיאה במחיקת השיר: </source>
        <translation>Could not delete the song: </translation>
    </message>
</context>
<context>
    <name>PerformanceToolbar</name>
    <message>
        <source>עצור גלילה</source>
        <translation>Stop scrolling</translation>
    </message>
    <message>
        <source>גלילה אוטומטית</source>
        <translation>Auto-scroll</translation>
    </message>
    <message>
        <source>מהירות גלילה</source>
        <translation>Scroll speed</translation>
    </message>
    <message>
        <source>השהיה לפני גלילה</source>
        <translation>Delay before scrolling</translation>
    </message>
    <message>
        <source>הורד חצי טון</source>
        <translation>Transpose down a semitone</translation>
    </message>
    <message>
        <source>טרנספוזיציה בחצאי טונים</source>
        <translation>Transpose (semitones)</translation>
    </message>
    <message>
        <source>העלה חצי טון</source>
        <translation>Transpose up a semitone</translation>
    </message>
    <message>
        <source>קאפו %1</source>
        <translation>Capo %1</translation>
    </message>
    <message>
        <source>קאפו</source>
        <translation>Capo</translation>
    </message>
    <message>
        <source>קאפו: האקורדים כפי שמנגנים אותם</source>
        <translation>Capo: chords as you play them</translation>
    </message>
    <message>
        <source>ללא קאפו</source>
        <translation>No capo</translation>
    </message>
    <message>
        <source>סריג %1</source>
        <translation>Fret %1</translation>
    </message>
    <message>
        <source>הקטן גופן</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>הגדל גופן</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>גודל רגיל</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>התאם למסך</source>
        <translation>Fit to screen</translation>
    </message>
    <message>
        <source>הצג אקורדים</source>
        <translation>Show chords</translation>
    </message>
    <message>
        <source>מילים בלבד</source>
        <translation>Lyrics only</translation>
    </message>
    <message>
        <source>חזור לתחילה</source>
        <translation>Back to the top</translation>
    </message>
    <message>
        <source>ערוך שיר</source>
        <translation>Edit song</translation>
    </message>
</context>
<context>
    <name>PlaylistDetailScreen</name>
    <message>
        <source>ספר שירים</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>הפעל רשימת השמעה</source>
        <translation>Play the set</translation>
    </message>
    <message>
        <source>הרשימה ריקה</source>
        <translation>This set list is empty</translation>
    </message>
    <message>
        <source>הוסף שירים</source>
        <translation>Add songs</translation>
    </message>
</context>
<context>
    <name>PlaylistEntryRow</name>
    <message>
        <source>סולם %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>גרסה</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>הסר מהרשימה</source>
        <translation>Remove from the set</translation>
    </message>
    <message>
        <source>פעולות לשיר</source>
        <translation>Song actions</translation>
    </message>
    <message>
        <source>העבר לראש הרשימה</source>
        <translation>Move to the top</translation>
    </message>
    <message>
        <source>העבר לסוף הרשימה</source>
        <translation>Move to the bottom</translation>
    </message>
    <message>
        <source>סולם והערה…</source>
        <translation>Key and note…</translation>
    </message>
</context>
<context>
    <name>PlaylistListScreen</name>
    <message>
        <source>רשימות השמעה</source>
        <translation>Set lists</translation>
    </message>
    <message>
        <source>החדשות תחילה</source>
        <translation>Newest first</translation>
    </message>
    <message>
        <source>א-ב</source>
        <translation>A–Z</translation>
    </message>
    <message>
        <source>סדר הרשימות</source>
        <translation>Set list order</translation>
    </message>
    <message>
        <source>רשימה חדשה</source>
        <translation>New set list</translation>
    </message>
    <message>
        <source>שנה שם</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>מחיקת רשימה</source>
        <translation>Delete set list</translation>
    </message>
    <message>
        <source>האם למחוק את &quot;</source>
        <translation>Delete &quot;</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>שגיאה: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>אין רשימות השמעה עדיין</source>
        <translation>No set lists yet</translation>
    </message>
</context>
<context>
    <name>PlaylistSession</name>
    <message>
        <source>שגיאה בשמירת הרשימה: </source>
        <translation>Could not save the set list: </translation>
    </message>
</context>
<context>
    <name>PlaylistTile</name>
    <message>
        <source>שיר אחד</source>
        <translation>1 song</translation>
    </message>
    <message>
        <source>%1 שירים</source>
        <translation>%1 songs</translation>
    </message>
    <message>
        <source>אין שירים</source>
        <translation>No songs</translation>
    </message>
    <message>
        <source>פעולות לרשימה</source>
        <translation>Set list actions</translation>
    </message>
    <message>
        <source>שנה שם</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>PlaylistsController</name>
    <message>
        <source>שגיאה ביצירת הרשימה: </source>
        <translation>Could not create the set list: </translation>
    </message>
    <message>
        <source>שגיאה בשינוי השם: </source>
        <translation>Could not rename: </translation>
    </message>
    <message>
        <source>שגיאה במחיקת הרשימה: </source>
        <translation>Could not delete the set list: </translation>
    </message>
    <message>
        <source>אין רשימות ניגון. צור רשימה תחילה.</source>
        <translation>No set lists. Create one first.</translation>
    </message>
    <message>
        <source>שגיאה בהוספה לרשימה: </source>
        <translation>Could not add to the set list: </translation>
    </message>
    <message>
        <source>שיר אחד נוסף לרשימה</source>
        <translation>1 song added to the set list</translation>
    </message>
    <message>
        <source>%1 שירים נוספו לרשימה</source>
        <translation>%1 songs added to the set list</translation>
    </message>
</context>
<context>
    <name>RawEditor</name>
    <message>
        <source>טקסט השיר</source>
        <translation>Song text</translation>
    </message>
    <message>
        <source>הכנס טקסט עם[אקורדים]...</source>
        <translation>Type lyrics with [chords]...</translation>
    </message>
    <message>
        <source>בטל</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>בצע שוב</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>גזור</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>העתק</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>הדבק</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>בחר הכל</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>RenameVersionDialog</name>
    <message>
        <source>שנה שם גרסה</source>
        <translation>Rename version</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>RepairNotices</name>
    <message>
        <source>שחזור מסד נתונים שנקטע באמצע טופל: </source>
        <translation>A restore that was cut short has been dealt with: </translation>
    </message>
    <message>
        <source>קובץ הנתונים &quot;%1&quot; נקטע באמצע כתיבה ותוקן; ייתכן שהשינוי האחרון לא נשמר. הבתים שנקטעו (%2) נשמרו בקובץ %3</source>
        <translation>The data file &quot;%1&quot; was cut off in the middle of a write and has been repaired; the last change may not have been saved. The cut-off bytes (%2) were saved in the file %3</translation>
    </message>
    <message>
        <source>לפחות %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>נמצא נזק בקובץ הנתונים &quot;%1&quot;: רשומה פגומה אחת (%2 בתים) הוסרה, וכל השאר נשמר. הבתים הפגומים נשמרו בקובץ %3</source>
        <translation>The data file &quot;%1&quot; was damaged: 1 damaged record (%2 bytes) was removed and everything else was kept. The damaged bytes were saved in the file %3</translation>
    </message>
    <message>
        <source>נמצא נזק בקובץ הנתונים &quot;%1&quot;: %2 רשומות פגומות (%3 בתים) הוסרו, וכל השאר נשמר. הבתים הפגומים נשמרו בקובץ %4</source>
        <translation>The data file &quot;%1&quot; was damaged: %2 damaged records (%3 bytes) were removed and everything else was kept. The damaged bytes were saved in the file %4</translation>
    </message>
</context>
<context>
    <name>RouteErrorPage</name>
    <message>
        <source>הדף לא נמצא</source>
        <translation>Page not found</translation>
    </message>
    <message>
        <source>אין בתוכנה דף בכתובת הזו</source>
        <translation>Tunevault has no page at this address</translation>
    </message>
    <message>
        <source>חזרה לספרייה</source>
        <translation>Back to the library</translation>
    </message>
</context>
<context>
    <name>ScreenPage</name>
    <message>
        <source>חזור</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>חפש שיר, אמן או תגית...</source>
        <translation>Search by song, artist or tag...</translation>
    </message>
</context>
<context>
    <name>SelectionBar</name>
    <message>
        <source>תייג</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>הוסף לרשימה</source>
        <translation>Add to set list</translation>
    </message>
    <message>
        <source>ייצא</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ספר שירים</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>בטל</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SelectionTagDialog</name>
    <message>
        <source>ניהול תגיות</source>
        <translation>Manage tags</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>החל</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>SetKeyDialog</name>
    <message>
        <source>סולם והערה: %1</source>
        <translation>Key and note: %1</translation>
    </message>
    <message>
        <source>סולם ברשימה</source>
        <translation>Key in this set</translation>
    </message>
    <message>
        <source>כמו שנכתב</source>
        <translation>As written</translation>
    </message>
    <message>
        <source>הערה (קאפו 2, מתחילים בפזמון)</source>
        <translation>Note (capo 2, start with the chorus)</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SetlistSection</name>
    <message>
        <source>סולם %1</source>
        <translation>Key %1</translation>
    </message>
</context>
<context>
    <name>SetlistTopBar</name>
    <message>
        <source>חזור</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>הסתר את רשימת השירים</source>
        <translation>Hide the song list</translation>
    </message>
    <message>
        <source>הצג את רשימת השירים</source>
        <translation>Show the song list</translation>
    </message>
    <message>
        <source>עצור גלילה</source>
        <translation>Stop scrolling</translation>
    </message>
    <message>
        <source>התחל גלילה</source>
        <translation>Start scrolling</translation>
    </message>
    <message>
        <source>מהירות גלילה</source>
        <translation>Scroll speed</translation>
    </message>
    <message>
        <source>השהיה לפני גלילה</source>
        <translation>Delay before scrolling</translation>
    </message>
    <message>
        <source>הקטן גופן</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>הגדל גופן</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>קאפו %1</source>
        <translation>Capo %1</translation>
    </message>
    <message>
        <source>קאפו</source>
        <translation>Capo</translation>
    </message>
    <message>
        <source>קאפו: האקורדים כפי שמנגנים אותם</source>
        <translation>Capo: chords as you play them</translation>
    </message>
    <message>
        <source>ללא קאפו</source>
        <translation>No capo</translation>
    </message>
    <message>
        <source>סריג %1</source>
        <translation>Fret %1</translation>
    </message>
    <message>
        <source>גודל רגיל</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>התאם למסך</source>
        <translation>Fit to screen</translation>
    </message>
    <message>
        <source>הצג אקורדים</source>
        <translation>Show chords</translation>
    </message>
    <message>
        <source>מילים בלבד</source>
        <translation>Lyrics only</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>הגדרות</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>מצב תצוגה</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>כהה</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>בהיר</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>מצב כהה</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>גודל טקסט</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>גודל נוכחי: %1</source>
        <translation>Current size: %1</translation>
    </message>
    <message>
        <source>אפס</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>כתיב אקורדים</source>
        <translation>Chord spelling</translation>
    </message>
    <message>
        <source>איך נכתבים אקורדים אחרי טרנספוזיציה</source>
        <translation>How chords are written after transposing</translation>
    </message>
    <message>
        <source>כתיב האקורדים</source>
        <translation>Chord spelling</translation>
    </message>
    <message>
        <source>דיאזים (⁦C#⁩)</source>
        <translation>Sharps (⁦C#⁩)</translation>
    </message>
    <message>
        <source>במולים (⁦Db⁩)</source>
        <translation>Flats (⁦Db⁩)</translation>
    </message>
    <message>
        <source>לפי הסולם</source>
        <translation>By key</translation>
    </message>
    <message>
        <source>ניהול תגיות</source>
        <translation>Manage tags</translation>
    </message>
    <message>
        <source>אקורדים מותאמים</source>
        <translation>Custom chords</translation>
    </message>
    <message>
        <source>הוסף אקורדים לסרגל העורך</source>
        <translation>Add chords to the editor&apos;s chord bar</translation>
    </message>
    <message>
        <source>קיצורי מקשים</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>התאם אישית קיצורי מקשים לעורך</source>
        <translation>Customize the editor&apos;s keyboard shortcuts</translation>
    </message>
    <message>
        <source>ספרי שירים</source>
        <translation>Songbooks</translation>
    </message>
    <message>
        <source>תבניות להדפסת ספר שירים כקובץ PDF</source>
        <translation>Templates for printing a songbook as a PDF</translation>
    </message>
    <message>
        <source>ייצוא מסד נתונים</source>
        <translation>Export database</translation>
    </message>
    <message>
        <source>שמור עותק של כל הנתונים</source>
        <translation>Save a copy of all your data</translation>
    </message>
    <message>
        <source>ייבוא מסד נתונים</source>
        <translation>Import database</translation>
    </message>
    <message>
        <source>שחזר נתונים מקובץ גיבוי</source>
        <translation>Restore your data from a backup</translation>
    </message>
    <message>
        <source>אודות Tunevault</source>
        <translation>About Tunevault</translation>
    </message>
    <message>
        <source>שפת הממשק</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>שפת המערכת</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>גרסה %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>ShortcutCaptureDialog</name>
    <message>
        <source>שנה קיצור: %1</source>
        <translation>Change shortcut: %1</translation>
    </message>
    <message>
        <source>לחץ על שילוב מקשים...</source>
        <translation>Press a key combination...</translation>
    </message>
    <message>
        <source>קיצור נוכחי:</source>
        <translation>Current shortcut:</translation>
    </message>
    <message>
        <source>לחץ על שילוב המקשים הרצוי</source>
        <translation>Press the key combination you want</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>נקה</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>אפס לברירת מחדל</source>
        <translation>Reset to default</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ShortcutListModel</name>
    <message>
        <source>לא מוגדר</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>הקיצור כבר בשימוש עבור: </source>
        <translation>This shortcut is already used for: </translation>
    </message>
    <message>
        <source>שגיאה בשמירת הקיצור: </source>
        <translation>Could not save the shortcut: </translation>
    </message>
</context>
<context>
    <name>ShortcutMap</name>
    <message>
        <source>אקורד מותאם: </source>
        <translation>Custom chord: </translation>
    </message>
</context>
<context>
    <name>ShortcutsSettingsScreen</name>
    <message>
        <source>קיצורי מקשים</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>אקורדים מותאמים</source>
        <translation>Custom chords</translation>
    </message>
    <message>
        <source>שנה קיצור</source>
        <translation>Change shortcut</translation>
    </message>
</context>
<context>
    <name>Song</name>
    <message>
        <source>שיר חדש</source>
        <translation>New song</translation>
    </message>
    <message>
        <source>(שיר לא נמצא)</source>
        <translation>(song not found)</translation>
    </message>
</context>
<context>
    <name>SongDeletionUndo</name>
    <message>
        <source>שגיאה בשחזור השירים: </source>
        <translation>Could not bring the songs back: </translation>
    </message>
    <message>
        <source>השיר %1 נמחק</source>
        <translation>Song %1 deleted</translation>
    </message>
    <message>
        <source>ללא שם</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>נמחקו %1 שירים</source>
        <translation>%1 songs deleted</translation>
    </message>
</context>
<context>
    <name>SongEditor</name>
    <message>
        <source>שגיאה בשמירת השיר: </source>
        <translation>Could not save the song: </translation>
    </message>
    <message>
        <source>שיר חדש</source>
        <translation>New song</translation>
    </message>
    <message>
        <source>שגיאה בקריאת השיר: </source>
        <translation>Could not read the song: </translation>
    </message>
    <message>
        <source>שגיאה ביצירת התגית: </source>
        <translation>Could not create the tag: </translation>
    </message>
    <message>
        <source>שגיאה במחיקת השיר: </source>
        <translation>Could not delete the song: </translation>
    </message>
</context>
<context>
    <name>SongEditorScreen</name>
    <message>
        <source>מחיקת שיר</source>
        <translation>Delete song</translation>
    </message>
    <message>
        <source>האם למחוק את השיר לצמיתות?</source>
        <translation>Delete this song permanently?</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>חזור</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>מחק שיר</source>
        <translation>Delete song</translation>
    </message>
    <message>
        <source>סיום</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>האקורדים הודבקו בתוך השורות</source>
        <translation>The chords were pasted inline</translation>
    </message>
    <message>
        <source>הדבק כטקסט רגיל</source>
        <translation>Paste as plain text</translation>
    </message>
</context>
<context>
    <name>SongExchangeUi</name>
    <message>
        <source>הפעולה נכשלה: </source>
        <translation>The action failed: </translation>
    </message>
</context>
<context>
    <name>SongImport</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 בתים</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>הקובץ לא נמצא</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>אין הרשאה לקרוא את הקובץ</source>
        <translation>No permission to read the file</translation>
    </message>
    <message>
        <source>קריאת הקובץ נכשלה</source>
        <translation>The file could not be read</translation>
    </message>
    <message>
        <source>לא ניתן לפתוח את הקובץ</source>
        <translation>The file cannot be opened</translation>
    </message>
    <message>
        <source>הקובץ אינו JSON תקין (שגיאה בבית %1)</source>
        <translation>The file is not valid JSON (error at byte %1)</translation>
    </message>
    <message>
        <source>הקובץ גדול מדי: קובץ שירים מכיל לכל היותר %1</source>
        <translation>The file is too large: a song file holds at most %1</translation>
    </message>
    <message>
        <source>הקובץ אינו בקידוד UTF-8</source>
        <translation>The file is not in UTF-8</translation>
    </message>
    <message>
        <source>יש בקובץ תו אפס (בבית %1), ו-JSON אינו מתיר אותו</source>
        <translation>The file has a zero character (at byte %1), which JSON does not allow</translation>
    </message>
    <message>
        <source>הקובץ אינו מכיל רשימת שירים</source>
        <translation>The file does not hold a list of songs</translation>
    </message>
    <message>
        <source>לא נמצא בקובץ אף שיר</source>
        <translation>The file has no songs</translation>
    </message>
    <message>
        <source>שגיאת ייבוא</source>
        <translation>Import error</translation>
    </message>
    <message>
        <source>לא נמצאו קבצי שירים לייבוא</source>
        <translation>No song files found to import</translation>
    </message>
    <message>
        <source>יובא שיר אחד לפני השגיאה</source>
        <translation>1 song was imported before the error</translation>
    </message>
    <message>
        <source>יובאו %1 שירים לפני השגיאה</source>
        <translation>%1 songs were imported before the error</translation>
    </message>
    <message>
        <source>לא יובאו שירים לפני השגיאה</source>
        <translation>No songs were imported before the error</translation>
    </message>
    <message>
        <source>יובא שיר אחד</source>
        <translation>1 song imported</translation>
    </message>
    <message>
        <source>יובאו %1 שירים</source>
        <translation>%1 songs imported</translation>
    </message>
    <message>
        <source>לא יובאו שירים</source>
        <translation>No songs imported</translation>
    </message>
    <message>
        <source>מ-%1 קבצים</source>
        <translation>from %1 files</translation>
    </message>
    <message>
        <source>דולג שיר אחד (כפול או שגוי).</source>
        <translation>1 song skipped (duplicate or invalid).</translation>
    </message>
    <message>
        <source>דולגו %1 שירים (כפולים או שגויים).</source>
        <translation>%1 songs skipped (duplicates or invalid).</translation>
    </message>
    <message>
        <source>קובץ אחד לא יובא:</source>
        <translation>1 file was not imported:</translation>
    </message>
    <message>
        <source>%1 קבצים לא יובאו:</source>
        <translation>%1 files were not imported:</translation>
    </message>
    <message>
        <source>ועוד קובץ אחד.</source>
        <translation>and 1 more file.</translation>
    </message>
    <message>
        <source>ועוד %1 קבצים.</source>
        <translation>and %1 more files.</translation>
    </message>
    <message>
        <source>קובץ אחד לא נקרא.</source>
        <translation>1 file was not read.</translation>
    </message>
    <message>
        <source>%1 קבצים לא נקראו.</source>
        <translation>%1 files were not read.</translation>
    </message>
    <message>
        <source>הייבוא בוטל</source>
        <translation>Import canceled</translation>
    </message>
    <message>
        <source>ייבוא הושלם</source>
        <translation>Import finished</translation>
    </message>
    <message>
        <source>מייבא שירים</source>
        <translation>Importing songs</translation>
    </message>
    <message>
        <source>קובץ %1 מתוך %2: %3</source>
        <translation>File %1 of %2: %3</translation>
    </message>
    <message>
        <source>לא ניתן לקרוא את הקובץ: </source>
        <translation>Cannot read the file: </translation>
    </message>
    <message>
        <source>קובץ JSON לא תקין: </source>
        <translation>Invalid JSON file: </translation>
    </message>
    <message>
        <source>קובץ שירים לא תקין: </source>
        <translation>Invalid song file: </translation>
    </message>
    <message>
        <source>הייבוא נעצר בשגיאת כתיבה: </source>
        <translation>The import stopped on a write error: </translation>
    </message>
    <message>
        <source>הייבוא נכשל: </source>
        <translation>The import failed: </translation>
    </message>
    <message>
        <source>זה אינו קובץ טקסט: יש בו תו אפס (בתו %1)</source>
        <translation>This is not a text file: it has a zero character (at character %1)</translation>
    </message>
    <message>
        <source>זה אינו קובץ טקסט: יש בו תו בקרה 0x%1 (בתו %2)</source>
        <translation>This is not a text file: it has the control character 0x%1 (at character %2)</translation>
    </message>
    <message>
        <source>הקובץ נפתח בסימן של UTF-8 אבל אינו בקידוד UTF-8</source>
        <translation>The file starts with a UTF-8 mark but is not in UTF-8</translation>
    </message>
    <message>
        <source>הקובץ נפתח בסימן של UTF-16 אבל מספר הבתים בו אי-זוגי</source>
        <translation>The file starts with a UTF-16 mark but has an odd number of bytes</translation>
    </message>
</context>
<context>
    <name>SongImportExport</name>
    <message>
        <source>שגיאה בייצוא: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <source>שמור קובץ שירים</source>
        <translation>Save song file</translation>
    </message>
    <message>
        <source>בחר קבצי שירים או תיקיות לייבוא</source>
        <translation>Choose song files or folders to import</translation>
    </message>
</context>
<context>
    <name>SongbookChoices</name>
    <message>
        <source>בתחילת הספר</source>
        <translation>At the start of the book</translation>
    </message>
    <message>
        <source>בסוף הספר</source>
        <translation>At the end of the book</translation>
    </message>
</context>
<context>
    <name>SongbookForm</name>
    <message>
        <source>בחר תמונה</source>
        <translation>Choose image</translation>
    </message>
    <message>
        <source>בחירת תמונה</source>
        <translation>Choose an image</translation>
    </message>
    <message>
        <source>עמוד</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>גודל דף</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>כיוון</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>שוליים מימין</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>מ״מ</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>שוליים משמאל</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>שוליים למעלה</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>שוליים למטה</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>גופנים</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>גופן</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>גודל טקסט</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>נק׳</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>גודל אקורדים</source>
        <translation>Chord size</translation>
    </message>
    <message>
        <source>כותרות ומספרי עמודים</source>
        <translation>Headers and page numbers</translation>
    </message>
    <message>
        <source>כותרת עליונה</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>כותרת תחתונה</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>בכותרות, %1 הוא מספר העמוד ו־%2 מספר העמודים</source>
        <translation>In headers and footers, %1 is the page number and %2 the number of pages</translation>
    </message>
    <message>
        <source>מספרי עמודים</source>
        <translation>Page numbers</translation>
    </message>
    <message>
        <source>מיקום מספר העמוד</source>
        <translation>Page number position</translation>
    </message>
    <message>
        <source>לוגו</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>קובץ תמונה (PNG או JPG)</source>
        <translation>Image file (PNG or JPG)</translation>
    </message>
    <message>
        <source>מיקום</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>גודל</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>שער ומבוא</source>
        <translation>Cover and introduction</translation>
    </message>
    <message>
        <source>עמוד שער</source>
        <translation>Cover page</translation>
    </message>
    <message>
        <source>כותרת השער</source>
        <translation>Cover title</translation>
    </message>
    <message>
        <source>כותרת משנה</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>תמונת שער</source>
        <translation>Cover image</translation>
    </message>
    <message>
        <source>עמוד מבוא</source>
        <translation>Introduction page</translation>
    </message>
    <message>
        <source>טקסט המבוא</source>
        <translation>Introduction text</translation>
    </message>
    <message>
        <source>תוכן עניינים ואינדקסים</source>
        <translation>Contents and indexes</translation>
    </message>
    <message>
        <source>תוכן עניינים</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>כותרת תוכן העניינים</source>
        <translation>Contents title</translation>
    </message>
    <message>
        <source>מיקום תוכן העניינים</source>
        <translation>Contents position</translation>
    </message>
    <message>
        <source>אינדקס לפי שם השיר</source>
        <translation>Index by song title</translation>
    </message>
    <message>
        <source>כותרת האינדקס</source>
        <translation>Index title</translation>
    </message>
    <message>
        <source>גם השורה הראשונה של כל שיר באינדקס</source>
        <translation>Also list each song&apos;s first line in the index</translation>
    </message>
    <message>
        <source>אינדקס אמנים</source>
        <translation>Artist index</translation>
    </message>
    <message>
        <source>כותרת אינדקס האמנים</source>
        <translation>Artist index title</translation>
    </message>
    <message>
        <source>אינדקס תגיות</source>
        <translation>Tag index</translation>
    </message>
    <message>
        <source>כותרת אינדקס התגיות</source>
        <translation>Tag index title</translation>
    </message>
    <message>
        <source>עמודות ועמודים ריקים</source>
        <translation>Columns and blank pages</translation>
    </message>
    <message>
        <source>שתי עמודות לשירים ארוכים</source>
        <translation>Two columns for long songs</translation>
    </message>
    <message>
        <source>משיר של כמה שורות</source>
        <translation>From how many lines</translation>
    </message>
    <message>
        <source>שורות</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>רווח בין העמודות</source>
        <translation>Column gap</translation>
    </message>
    <message>
        <source>עמודים ריקים אחרי פרקים</source>
        <translation>Blank pages after sections</translation>
    </message>
    <message>
        <source>מספר העמודים הריקים</source>
        <translation>Number of blank pages</translation>
    </message>
    <message>
        <source>כיתוב בעמוד ריק</source>
        <translation>Blank page label</translation>
    </message>
    <message>
        <source>גרסה וטרנספוזיציה</source>
        <translation>Version and transposition</translation>
    </message>
    <message>
        <source>שם הגרסה להדפסה (ריק: הגרסה הראשונה)</source>
        <translation>Version to print (empty: the first version)</translation>
    </message>
    <message>
        <source>טרנספוזיציה</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>חצאי טון</source>
        <translation>semitones</translation>
    </message>
</context>
<context>
    <name>SongbookPageSetup</name>
    <message>
        <source>לאורך</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>לרוחב</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>למעלה מימין</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>למעלה במרכז</source>
        <translation>Top center</translation>
    </message>
    <message>
        <source>למעלה משמאל</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>למטה מימין</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>למטה במרכז</source>
        <translation>Bottom center</translation>
    </message>
    <message>
        <source>למטה משמאל</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>השוליים רחבים מדי: לא נשאר בדף מקום לשירים</source>
        <translation>The margins are too wide: no room is left on the page for songs</translation>
    </message>
</context>
<context>
    <name>SongbookRenderer</name>
    <message>
        <source>סולם: </source>
        <translation>Key: </translation>
    </message>
    <message>
        <source>הלוגו לא נמצא או אינו תמונה: %1</source>
        <translation>The logo is missing or is not an image: %1</translation>
    </message>
    <message>
        <source>תמונת השער לא נמצאה או אינה תמונה: %1</source>
        <translation>The cover image is missing or is not an image: %1</translation>
    </message>
    <message>
        <source>אין בספר שירים להדפסה</source>
        <translation>The book has no songs to print</translation>
    </message>
    <message>
        <source>שיר שאינו בספרייה הושמט (%1)</source>
        <translation>A song that is not in the library was left out (%1)</translation>
    </message>
    <message>
        <source>לשיר &quot;%1&quot; אין גרסאות: הודפסה רק כותרתו</source>
        <translation>The song &quot;%1&quot; has no versions: only its title was printed</translation>
    </message>
    <message>
        <source> (המשך)</source>
        <translation> (continued)</translation>
    </message>
    <message>
        <source>לא ניתן לכתוב את הקובץ %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>לא ניתן ליצור את קובץ ה-PDF %1</source>
        <translation>Cannot create the PDF file %1</translation>
    </message>
</context>
<context>
    <name>SongbookScreen</name>
    <message>
        <source>ספר שירים</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>שמירת ספר שירים</source>
        <translation>Save songbook</translation>
    </message>
    <message>
        <source>שמירת תבנית בשם</source>
        <translation>Save template as</translation>
    </message>
    <message>
        <source>%1 (עותק)</source>
        <translation>%1 (copy)</translation>
    </message>
    <message>
        <source>שחזור תבנית</source>
        <translation>Restore template</translation>
    </message>
    <message>
        <source>מחיקת תבנית</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <source>להחזיר את תבנית ברירת המחדל להגדרות המקוריות?</source>
        <translation>Return the default template to its original settings?</translation>
    </message>
    <message>
        <source>האם למחוק את התבנית &quot;</source>
        <translation>Delete the template &quot;</translation>
    </message>
    <message>
        <source>שחזר</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>שירים</source>
        <translation>Songs</translation>
    </message>
    <message>
        <source>מקור</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>השירים בספר</source>
        <translation>Songs in the book</translation>
    </message>
    <message>
        <source>השירים שנבחרו (%1)</source>
        <translation>Selected songs (%1)</translation>
    </message>
    <message>
        <source>רשימת ניגון</source>
        <translation>Set list</translation>
    </message>
    <message>
        <source>כל השירים</source>
        <translation>All songs</translation>
    </message>
    <message>
        <source>רשימה</source>
        <translation>Set list</translation>
    </message>
    <message>
        <source>בחר רשימה</source>
        <translation>Choose a set list</translation>
    </message>
    <message>
        <source>אין שירים בספר</source>
        <translation>No songs in the book</translation>
    </message>
    <message>
        <source>שיר אחד בספר</source>
        <translation>1 song in the book</translation>
    </message>
    <message>
        <source>%1 שירים בספר</source>
        <translation>%1 songs in the book</translation>
    </message>
    <message>
        <source>תבנית</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>יש שינויים שלא נשמרו</source>
        <translation>There are unsaved changes</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>שמור בשם…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>בטל שינויים</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>שחזר ברירת מחדל</source>
        <translation>Restore default</translation>
    </message>
    <message>
        <source>העמוד הקודם</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>עמוד %1 מתוך %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>העמוד הבא</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>בטל</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור PDF</source>
        <translation>Save PDF</translation>
    </message>
</context>
<context>
    <name>SongbookSession</name>
    <message>
        <source>שגיאה בשמירת התבנית: </source>
        <translation>Could not save the template: </translation>
    </message>
    <message>
        <source>שגיאה במחיקת התבנית: </source>
        <translation>Could not delete the template: </translation>
    </message>
    <message>
        <source>ספר שירים</source>
        <translation>Songbook</translation>
    </message>
    <message>
        <source>אין שירים בספר</source>
        <translation>No songs in the book</translation>
    </message>
    <message>
        <source>שגיאה בשמירת ספר השירים: </source>
        <translation>Could not save the songbook: </translation>
    </message>
    <message>
        <source>ספר השירים נשמר (עמוד אחד)</source>
        <translation>Songbook saved (1 page)</translation>
    </message>
    <message>
        <source>ספר השירים נשמר (%1 עמודים)</source>
        <translation>Songbook saved (%1 pages)</translation>
    </message>
</context>
<context>
    <name>StartupErrorWindow</name>
    <message>
        <source>לא ניתן לפתוח את Tunevault</source>
        <translation>Tunevault cannot open</translation>
    </message>
    <message>
        <source>הנתונים שלך לא השתנו. אם התוכנה כבר פתוחה בחלון אחר, סגרו אותה ונסו שוב.</source>
        <translation>Your data has not changed. If Tunevault is already open in another window, close it and try again.</translation>
    </message>
    <message>
        <source>סגור</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>StorageLostBanner</name>
    <message>
        <source>שמור שירים בקובץ…</source>
        <translation>Save songs to a file…</translation>
    </message>
</context>
<context>
    <name>StorageLostNotice</name>
    <message>
        <source>תיקיית הנתונים הוסרה או הועברה, ושינויים כבר אינם נשמרים.</source>
        <translation>The data folder was removed or moved, and changes are no longer saved.</translation>
    </message>
    <message>
        <source>שיר אחד שונה מאז ונשמר רק בזיכרון: שמור אותו בקובץ.</source>
        <translation>1 song has changed since and is only in memory: save it to a file.</translation>
    </message>
    <message>
        <source>%1 שירים שונו מאז ונשמרו רק בזיכרון: שמור אותם בקובץ.</source>
        <translation>%1 songs have changed since and are only in memory: save them to a file.</translation>
    </message>
    <message>
        <source>%1 שירים שלא נשמרו נכתבו לקובץ</source>
        <translation>%1 unsaved songs were written to the file</translation>
    </message>
</context>
<context>
    <name>TagDialog</name>
    <message>
        <source>ערוך תגית</source>
        <translation>Edit tag</translation>
    </message>
    <message>
        <source>תגית חדשה</source>
        <translation>New tag</translation>
    </message>
    <message>
        <source>שם התגית</source>
        <translation>Tag name</translation>
    </message>
    <message>
        <source>צבע (אופציונלי):</source>
        <translation>Color (optional):</translation>
    </message>
    <message>
        <source>ביטול</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>שמור</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TagManagement</name>
    <message>
        <source>האם למחוק את התגית &quot;%1&quot;?</source>
        <translation>Delete the tag &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>פעולה זו תסיר את התגית &quot;%2&quot; משיר אחד.</source>
        <translation>This removes the tag &quot;%2&quot; from 1 song.</translation>
    </message>
    <message>
        <source>פעולה זו תסיר את התגית &quot;%2&quot; מ-%1 שירים.</source>
        <translation>This removes the tag &quot;%2&quot; from %1 songs.</translation>
    </message>
</context>
<context>
    <name>TagManagementScreen</name>
    <message>
        <source>ניהול תגיות</source>
        <translation>Manage tags</translation>
    </message>
    <message>
        <source>אין תגיות עדיין</source>
        <translation>No tags yet</translation>
    </message>
    <message>
        <source>מחיקת תגית</source>
        <translation>Delete tag</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>הוסף תגית</source>
        <translation>Add tag</translation>
    </message>
</context>
<context>
    <name>TagManager</name>
    <message>
        <source>שגיאה בשמירת התגית: </source>
        <translation>Could not save the tag: </translation>
    </message>
    <message>
        <source>שגיאה במחיקת התגית: </source>
        <translation>Could not delete the tag: </translation>
    </message>
</context>
<context>
    <name>TagPickerDialog</name>
    <message>
        <source>בחר תגיות</source>
        <translation>Choose tags</translation>
    </message>
    <message>
        <source>תגית חדשה</source>
        <translation>New tag</translation>
    </message>
    <message>
        <source>אין תגיות עדיין</source>
        <translation>No tags yet</translation>
    </message>
    <message>
        <source>אישור</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TagTile</name>
    <message>
        <source>ערוך</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TagsSelector</name>
    <message>
        <source>תגיות</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>בחר תגיות...</source>
        <translation>Choose tags...</translation>
    </message>
</context>
<context>
    <name>ThemeToggle</name>
    <message>
        <source>עבור למצב בהיר</source>
        <translation>Switch to light mode</translation>
    </message>
    <message>
        <source>עבור למצב כהה</source>
        <translation>Switch to dark mode</translation>
    </message>
</context>
<context>
    <name>TunevaultApp</name>
    <message>
        <source>יציאה</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>האם לצאת מהתוכנה?</source>
        <translation>Quit Tunevault?</translation>
    </message>
    <message>
        <source>בטל</source>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>UserMessages</name>
    <message>
        <source>ההגדרה לא נשמרה: </source>
        <translation>The setting was not saved: </translation>
    </message>
</context>
<context>
    <name>VersionTabBar</name>
    <message>
        <source>מחיקת גרסה</source>
        <translation>Delete version</translation>
    </message>
    <message>
        <source>האם למחוק את הגרסה &quot;</source>
        <translation>Delete the version &quot;</translation>
    </message>
    <message>
        <source>מחק</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>הוסף גרסה</source>
        <translation>Add version</translation>
    </message>
    <message>
        <source>מחק גרסה</source>
        <translation>Delete version</translation>
    </message>
</context>
<context>
    <name>WindowControl</name>
    <message>
        <source>היציאה נכשלה: לא ניתן היה לסגור את מסד הנתונים: </source>
        <translation>Could not quit: the database could not be closed: </translation>
    </message>
</context>
</TS>
