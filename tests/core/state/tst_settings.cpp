// The settings against a real settings box: defaults, what a stored value
// reads as (type, bounds), what a change stores, the font family's fallback,
// and which keys get written when.

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "state/settings/BuiltInFonts.h"
#include "state/settings/Settings.h"
#include "state/settings/SettingsBox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// A table cell for "the key is absent".
const QVariant kAbsent;
} // namespace

// Each test starts from an empty temporary data folder prepared in init, with a Settings object
// built over it. restartWith plants raw values in the box and rebuilds Settings as at a launch,
// and stored reads the box directly, so a test can compare what Settings shows with what the box
// really holds.
class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // restartWith and cleanup destroy it before closing all boxes, so no Settings object is alive
    // while the box is reopened underneath it.
    std::unique_ptr<Settings> settings;

    // Stores raw values as an earlier run (or another program) would have,
    // then reads the settings afresh as at the next launch.
    void restartWith(const QList<QPair<QString, QVariant>> &stored)
    {
        // The old Settings goes first, so the new one built at the end reads the box only after
        // the planted values are in it.
        settings.reset();
        // Closing every box before and after the puts means the planted values go through a box
        // opened just for them, and Settings then opens the box afresh, as at a new launch.
        DatabaseManager::closeAll();
        auto box = DatabaseManager::openBox(SettingsBox::kName);
        for (const auto &[key, value] : stored)
            box->put(key, value);
        DatabaseManager::closeAll();
        settings = std::make_unique<Settings>();
    }

    // Reads the box itself, bypassing Settings; an empty optional means the key is absent, which
    // is how these tests tell a deleted key apart from a stored default value.
    std::optional<QVariant> stored(const QString &key) { return SettingsBox::open()->get(key); }

    // The box's write offset only ever serves as a before-and-after measure: a larger value shows
    // a write happened, an equal one shows none did, and 0 on first start shows nothing was
    // written at all.
    int frameCount() { return static_cast<int>(SettingsBox::open()->writeOffset()); }

private Q_SLOTS:
    // QtTest runs this before every test function: a new temporary folder replaces the previous
    // one, the data folder override points storage at it, and closing all boxes drops any box
    // still open from the previous test before Settings is built.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::setDataFolderOverride(dir->path());
        DatabaseManager::closeAll();
        settings = std::make_unique<Settings>();
    }

    // Runs after every test function; Settings is destroyed before the boxes are closed, as
    // restartWith does.
    void cleanup()
    {
        settings.reset();
        DatabaseManager::closeAll();
    }

    // First start: every default, and nothing written until a change.
    void firstStartHasTheDefaultsAndWritesNothing()
    {
        QVERIFY(settings->isDarkThemeChosen());
        QCOMPARE(settings->themeMode(), Settings::ThemeMode::Dark);
        QCOMPARE(settings->fontScale(), 1.0);
        QCOMPARE(settings->fontFamily(), QString());
        QVERIFY(settings->customFonts().isEmpty());
        QVERIFY(!settings->autoAdvance());
        QCOMPARE(settings->autoAdvanceDelay(), 3.0);
        QVERIFY(!settings->hasGlobalScrollDelay());
        QCOMPARE(settings->chordSpelling(), ChordSpelling::Choice::Sharps);
        QVERIFY(!settings->fitToScreen());
        QCOMPARE(settings->interfaceLanguage(), Settings::InterfaceLanguage::System);
        // An empty box and a zero write offset together show that reading the defaults wrote
        // nothing back.
        QCOMPARE(SettingsBox::open()->size(), 0);
        QCOMPARE(frameCount(), 0);
    }

    // A reload after the box was replaced underneath (a restore): stored
    // keys take effect, absent ones return to their defaults, and only the
    // settings that changed are announced.
    void reloadReadsTheReplacedBox()
    {
        // Each of these differs from its default, so the reload below has something to return to
        // default and something to announce.
        settings->setThemeMode(Settings::ThemeMode::Light);
        settings->setFontScale(1.3);
        settings->addCustomFont(u"Assistant"_s);
        settings->setFontFamily(u"Assistant"_s);
        settings->setGlobalScrollDelay(5.0);
        // The spies are attached only after the changes above, so they count just what the reload
        // announces.
        QSignalSpy themeChanged(settings.get(), &Settings::themeModeChanged);
        QSignalSpy scaleChanged(settings.get(), &Settings::fontScaleChanged);

        DatabaseManager::closeAll();
        // Closing all boxes first releases the file; deleting it means the writes below go into a
        // new, empty box, as after a restore replaced it.
        QVERIFY(QFile::remove(QDir(dir->path()).filePath(u"settings.hive"_s)));
        // Font scale is written as 1.3, the value already in effect, so its signal must stay
        // silent while the theme, absent from the new box, returns to dark and is announced.
        SettingsBox::write(SettingsBox::kFontScale, 1.3);
        SettingsBox::write(SettingsBox::kAutoAdvance, true);
        settings->reload();

        QVERIFY(settings->isDarkThemeChosen());
        QCOMPARE(settings->fontScale(), 1.3);
        QVERIFY(settings->customFonts().isEmpty());
        QCOMPARE(settings->fontFamily(), QString());
        QVERIFY(!settings->hasGlobalScrollDelay());
        QVERIFY(settings->autoAdvance());
        QCOMPARE(themeChanged.size(), 1);
        QCOMPARE(scaleChanged.size(), 0);
        // Reading wrote nothing back.
        QCOMPARE(SettingsBox::open()->size(), 2);
    }

    // What a stored value reads as, property by property. A value of the
    // wrong type leaves the default (with a warning); a number out of bounds
    // is held to them. Either way the box keeps what it holds until the
    // setting is next written.
    void storedValueReadsAs_data()
    {
        // Columns: the box key, the raw value planted there, the Qt property read back by name,
        // what that property should read as, and whether a warning about a wrong type is expected.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("wrongType");

        const QString theme = SettingsBox::kThemeMode;
        // Only the exact lowercase text "light" turns the dark choice off; "Light" with a capital
        // and "system" both read as the dark choice without a warning, while a boolean is a wrong
        // type and warns.
        QTest::newRow("themeMode light")
            << theme << QVariant(u"light"_s) << QByteArray("darkThemeChosen") << QVariant(false)
            << false;
        QTest::newRow("themeMode dark") << theme << QVariant(u"dark"_s)
                                        << QByteArray("darkThemeChosen") << QVariant(true) << false;
        QTest::newRow("themeMode Light")
            << theme << QVariant(u"Light"_s) << QByteArray("darkThemeChosen") << QVariant(true)
            << false;
        QTest::newRow("themeMode system")
            << theme << QVariant(u"system"_s) << QByteArray("darkThemeChosen") << QVariant(true)
            << false;
        QTest::newRow("themeMode boolean")
            << theme << QVariant(false) << QByteArray("darkThemeChosen") << QVariant(true) << true;

        const QString scale = SettingsBox::kFontScale;
        // These rows hold the font scale between 0.8 and 1.4: 2.0 reads as 1.4 and 0.5 as 0.8,
        // while NaN reads as the default 1.0 without a warning. Only a double is accepted, so the
        // integer 1 and the text "1.2" are wrong types.
        QTest::newRow("fontScale within")
            << scale << QVariant(1.2) << QByteArray("fontScale") << QVariant(1.2) << false;
        QTest::newRow("fontScale above")
            << scale << QVariant(2.0) << QByteArray("fontScale") << QVariant(1.4) << false;
        QTest::newRow("fontScale below")
            << scale << QVariant(0.5) << QByteArray("fontScale") << QVariant(0.8) << false;
        QTest::newRow("fontScale NaN")
            << scale << QVariant(std::numeric_limits<double>::quiet_NaN())
            << QByteArray("fontScale") << QVariant(1.0) << false;
        QTest::newRow("fontScale integer")
            << scale << QVariant(qint64(1)) << QByteArray("fontScale") << QVariant(1.0) << true;
        QTest::newRow("fontScale text")
            << scale << QVariant(u"1.2"_s) << QByteArray("fontScale") << QVariant(1.0) << true;

        // A list where text is expected is a wrong type, so no family is chosen.
        QTest::newRow("fontFamily list")
            << SettingsBox::kFontFamily << QVariant(QStringList{u"David"_s})
            << QByteArray("fontFamily") << QVariant(QString()) << true;

        const QString custom = SettingsBox::kCustomFonts;
        // Custom fonts are read from a string list or a variant list of texts, in their stored
        // order; one non-text element makes the whole value a wrong type, and a single text is one
        // too, so either reads as an empty list.
        QTest::newRow("customFonts texts")
            << custom << QVariant(QStringList{u"B"_s, u"A"_s}) << QByteArray("customFonts")
            << QVariant(QStringList{u"B"_s, u"A"_s}) << false;
        QTest::newRow("customFonts list of texts")
            << custom << QVariant(QVariantList{u"B"_s, u"A"_s}) << QByteArray("customFonts")
            << QVariant(QStringList{u"B"_s, u"A"_s}) << false;
        QTest::newRow("customFonts with a number")
            << custom << QVariant(QVariantList{u"a"_s, 1}) << QByteArray("customFonts")
            << QVariant(QStringList()) << true;
        QTest::newRow("customFonts text") << custom << QVariant(u"a"_s) << QByteArray("customFonts")
                                          << QVariant(QStringList()) << true;

        const QString advance = SettingsBox::kAutoAdvance;
        // Auto-advance accepts a boolean only; the text "true" warns and keeps the default false.
        QTest::newRow("autoAdvance on")
            << advance << QVariant(true) << QByteArray("autoAdvance") << QVariant(true) << false;
        QTest::newRow("autoAdvance text") << advance << QVariant(u"true"_s)
                                          << QByteArray("autoAdvance") << QVariant(false) << true;

        const QString delay = SettingsBox::kAutoAdvanceDelay;
        // The auto-advance delay is held between 0 and 30 seconds here: 99.0 reads as 30.0 and
        // -1.0 as 0.0, while an integer 5 is a wrong type and leaves the default 3.0.
        QTest::newRow("autoAdvanceDelay within")
            << delay << QVariant(7.5) << QByteArray("autoAdvanceDelay") << QVariant(7.5) << false;
        QTest::newRow("autoAdvanceDelay above")
            << delay << QVariant(99.0) << QByteArray("autoAdvanceDelay") << QVariant(30.0) << false;
        QTest::newRow("autoAdvanceDelay below")
            << delay << QVariant(-1.0) << QByteArray("autoAdvanceDelay") << QVariant(0.0) << false;
        QTest::newRow("autoAdvanceDelay integer")
            << delay << QVariant(qint64(5)) << QByteArray("autoAdvanceDelay") << QVariant(3.0)
            << true;

        const QString global = SettingsBox::kGlobalScrollDelay;
        // The global scroll delay has the same upper bound of 30; a stored 0.0 still counts as
        // present, so "off" means an absent key, not zero.
        QTest::newRow("globalScrollDelay within")
            << global << QVariant(12.5) << QByteArray("globalScrollDelay") << QVariant(12.5)
            << false;
        QTest::newRow("globalScrollDelay above")
            << global << QVariant(99.0) << QByteArray("globalScrollDelay") << QVariant(30.0)
            << false;
        QTest::newRow("globalScrollDelay zero is on")
            << global << QVariant(0.0) << QByteArray("hasGlobalScrollDelay") << QVariant(true)
            << false;
        const QString spelling = SettingsBox::kChordSpelling;
        // The lowercase name "key" reads as ByKey; "Flats" with a capital is an unknown name and,
        // like a number, warns and leaves Sharps.
        QTest::newRow("chordSpelling key")
            << spelling << QVariant(u"key"_s) << QByteArray("chordSpelling")
            << QVariant::fromValue(ChordSpelling::Choice::ByKey) << false;
        QTest::newRow("chordSpelling unknown name")
            << spelling << QVariant(u"Flats"_s) << QByteArray("chordSpelling")
            << QVariant::fromValue(ChordSpelling::Choice::Sharps) << true;
        QTest::newRow("chordSpelling number")
            << spelling << QVariant(1.0) << QByteArray("chordSpelling")
            << QVariant::fromValue(ChordSpelling::Choice::Sharps) << true;
        // Text where a number is expected warns and reads as no global delay at all.
        QTest::newRow("globalScrollDelay text is off")
            << global << QVariant(u"5"_s) << QByteArray("hasGlobalScrollDelay") << QVariant(false)
            << true;
        // A language a later version adds reads as the system's, and stays
        // stored for that version.
        const QString language = SettingsBox::kInterfaceLanguage;
        const QByteArray languageProperty("interfaceLanguage");
        // "he" and "en" map to Hebrew and English; "fr" reads as System with no warning, and the
        // tests below show its raw value stays in the box. A number is a wrong type and warns.
        QTest::newRow("interfaceLanguage he")
            << language << QVariant(u"he"_s) << languageProperty
            << QVariant::fromValue(Settings::InterfaceLanguage::Hebrew) << false;
        QTest::newRow("interfaceLanguage en")
            << language << QVariant(u"en"_s) << languageProperty
            << QVariant::fromValue(Settings::InterfaceLanguage::English) << false;
        QTest::newRow("interfaceLanguage unknown code")
            << language << QVariant(u"fr"_s) << languageProperty
            << QVariant::fromValue(Settings::InterfaceLanguage::System) << false;
        QTest::newRow("interfaceLanguage number")
            << language << QVariant(2.0) << languageProperty
            << QVariant::fromValue(Settings::InterfaceLanguage::System) << true;
    }

    void storedValueReadsAs()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        QFETCH(bool, wrongType);
        // The expected warning must be registered before restartWith, because it is emitted while
        // the new Settings reads the box; QtTest also fails the test when a registered message
        // never comes, so the warning is checked, not only tolerated. The pattern names the key,
        // so a warning about another key does not match.
        if (wrongType)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"setting \"%1\" holds"_s.arg(key)));
        restartWith({{key, value}});
        // QObject::property by name lets one table cover any Q_PROPERTY of Settings.
        QCOMPARE(settings->property(property.constData()), expected);
        const std::optional<QVariant> kept = stored(key);
        QVERIFY(kept);
        // The box must keep the raw type as planted, e.g. the integer 1 stays an integer and is
        // not turned into the double in effect.
        QCOMPARE(kept->metaType(), value.metaType());
        // For the NaN row only the type check above applies.
        if (value == value) // NaN never equals itself
            QCOMPARE(*kept, value);
    }

    // What a change stores: the value held to its bounds, the same in effect
    // and in the box, and none as a deleted key.
    void changeStores_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        // kAbsent marks the rows where the change deletes the key instead of storing a value.
        QTest::addColumn<QVariant>("expected"); // in effect and stored; kAbsent: deleted

        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Theme modes are stored as lowercase text, not as enum numbers.
        QTest::newRow("theme light")
            << QByteArray("themeMode") << QVariant::fromValue(Settings::ThemeMode::Light)
            << SettingsBox::kThemeMode << QVariant(u"light"_s);
        QTest::newRow("theme dark")
            << QByteArray("themeMode") << QVariant::fromValue(Settings::ThemeMode::Dark)
            << SettingsBox::kThemeMode << QVariant(u"dark"_s);
        // A setter stores the clamped value, unlike a load: 0.5 stores 0.8, 3.0 stores 1.4, and
        // NaN stores the default 1.0.
        QTest::newRow("scale below")
            << QByteArray("fontScale") << QVariant(0.5) << SettingsBox::kFontScale << QVariant(0.8);
        QTest::newRow("scale above")
            << QByteArray("fontScale") << QVariant(3.0) << SettingsBox::kFontScale << QVariant(1.4);
        QTest::newRow("scale NaN")
            << QByteArray("fontScale") << QVariant(nan) << SettingsBox::kFontScale << QVariant(1.0);
        QTest::newRow("family") << QByteArray("fontFamily") << QVariant(u"David"_s)
                                << SettingsBox::kFontFamily << QVariant(u"David"_s);
        // Choosing no family deletes the key instead of storing empty text.
        QTest::newRow("family none") << QByteArray("fontFamily") << QVariant(QString())
                                     << SettingsBox::kFontFamily << kAbsent;
        // Repeats are dropped keeping first occurrences in order: B, A, B stores B, A.
        QTest::newRow("custom fonts, repeats dropped")
            << QByteArray("customFonts") << QVariant(QStringList{u"B"_s, u"A"_s, u"B"_s})
            << SettingsBox::kCustomFonts << QVariant(QStringList{u"B"_s, u"A"_s});
        QTest::newRow("auto-advance") << QByteArray("autoAdvance") << QVariant(true)
                                      << SettingsBox::kAutoAdvance << QVariant(true);
        QTest::newRow("advance delay below") << QByteArray("autoAdvanceDelay") << QVariant(-1.0)
                                             << SettingsBox::kAutoAdvanceDelay << QVariant(0.0);
        QTest::newRow("advance delay above") << QByteArray("autoAdvanceDelay") << QVariant(31.0)
                                             << SettingsBox::kAutoAdvanceDelay << QVariant(30.0);
        QTest::newRow("global delay above") << QByteArray("globalScrollDelay") << QVariant(45.0)
                                            << SettingsBox::kGlobalScrollDelay << QVariant(30.0);
        // Zero is stored as 0.0 and keeps the global delay on, whereas NaN below deletes the key
        // and turns it off.
        QTest::newRow("global delay zero") << QByteArray("globalScrollDelay") << QVariant(0.0)
                                           << SettingsBox::kGlobalScrollDelay << QVariant(0.0);
        QTest::newRow("fit to screen") << QByteArray("fitToScreen") << QVariant(true)
                                       << SettingsBox::kFitToScreen << QVariant(true);
        // Stored as lowercase "flats"; the capitalised "Flats" is rejected when read.
        QTest::newRow("chord spelling flats")
            << QByteArray("chordSpelling") << QVariant::fromValue(ChordSpelling::Choice::Flats)
            << SettingsBox::kChordSpelling << QVariant(u"flats"_s);
        QTest::newRow("global delay NaN is off") << QByteArray("globalScrollDelay") << QVariant(nan)
                                                 << SettingsBox::kGlobalScrollDelay << kAbsent;
        QTest::newRow("language English")
            << QByteArray("interfaceLanguage")
            << QVariant::fromValue(Settings::InterfaceLanguage::English)
            << SettingsBox::kInterfaceLanguage << QVariant(u"en"_s);
        QTest::newRow("language Hebrew") << QByteArray("interfaceLanguage")
                                         << QVariant::fromValue(Settings::InterfaceLanguage::Hebrew)
                                         << SettingsBox::kInterfaceLanguage << QVariant(u"he"_s);
        // System is the default and is stored by deleting the key.
        QTest::newRow("language system deletes the key")
            << QByteArray("interfaceLanguage")
            << QVariant::fromValue(Settings::InterfaceLanguage::System)
            << SettingsBox::kInterfaceLanguage << kAbsent;
    }

    void changeStores()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        // Rows that expect a stored value start from an empty box; deletion rows plant a value
        // first so that a missing key afterwards proves a deletion: "David" for the family, "en"
        // for the language, and 5.0 for the global delay, the only other deletion row.
        if (expected.isValid())
            restartWith({});
        else // something stored first, so that the deletion shows
            restartWith({{key, property == "fontFamily"          ? QVariant(u"David"_s)
                               : property == "interfaceLanguage" ? QVariant(u"en"_s)
                                                                 : QVariant(5.0)}});

        // QObject::setProperty returns false for a name with no declared property, so a misspelt
        // property in the table fails here instead of creating a dynamic property.
        QVERIFY(settings->setProperty(property.constData(), value));
        const std::optional<QVariant> kept = stored(key);
        if (expected.isValid()) {
            QVERIFY(kept);
            // The type check keeps e.g. 0.0 a double and the theme a text rather than an enum
            // value.
            QCOMPARE(kept->metaType(), expected.metaType());
            QCOMPARE(*kept, expected);
        } else {
            QVERIFY(!kept);
        }
        // What is in effect is what the next start reads.
        const QVariant inEffect = settings->property(property.constData());
        restartWith({});
        QCOMPARE(settings->property(property.constData()), inEffect);
    }

    // Every call is one write, also of the value in effect; watchers hear of
    // real changes only.
    void everyCallWritesButOnlyChangesNotify()
    {
        QSignalSpy scaleChanged(settings.get(), &Settings::fontScaleChanged);
        settings->setFontScale(1.2);
        const int afterFirst = frameCount();
        // The same value a second time still writes (the offset grows) but emits no signal.
        settings->setFontScale(1.2);
        QVERIFY(frameCount() > afterFirst);
        QCOMPARE(scaleChanged.count(), 1);
        // A value clamped to what is in effect is no change either.
        settings->setFontScale(1.4);
        settings->setFontScale(9.0);
        QCOMPARE(scaleChanged.count(), 2);
    }

    void toggleWritesTheNewMode()
    {
        // Starting from "system", which reads as the dark choice here, the first toggle goes to
        // light with one signal and stores explicit "light"; the next stores explicit "dark",
        // never "system".
        restartWith({{SettingsBox::kThemeMode, u"system"_s}});
        QSignalSpy spy(settings.get(), &Settings::themeModeChanged);
        settings->toggleThemeMode();
        QCOMPARE(spy.count(), 1);
        QVERIFY(!settings->isDarkThemeChosen());
        QCOMPARE(stored(SettingsBox::kThemeMode)->toString(), u"light"_s);
        settings->toggleThemeMode();
        QCOMPARE(stored(SettingsBox::kThemeMode)->toString(), u"dark"_s);
    }

    // A clamped value in effect is not written back at load; the next change
    // replaces it, and a reset stores exactly 1.0.
    void fontScaleResetStoresExactlyOne()
    {
        // 2.0 reads as 1.4 while the box keeps 2.0 until the next write.
        restartWith({{SettingsBox::kFontScale, 2.0}});
        QCOMPARE(settings->fontScale(), 1.4);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 2.0);
        // 0.5 is stored already clamped to 0.8.
        settings->setFontScale(0.5);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 0.8);
        settings->resetFontScale();
        QCOMPARE(settings->fontScale(), 1.0);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 1.0);
        // The reset stores a double, not an integer 1 that a later load would reject as a wrong
        // type.
        QCOMPARE(stored(SettingsBox::kFontScale)->metaType(), QMetaType::fromType<double>());
    }

    // At load the chosen family must be built in or one of the stored custom
    // fonts; otherwise it reads as none and the key is deleted.
    void fontFamilyNotInEitherListIsDroppedAtLoad()
    {
        // "Gone Font" is neither built in nor in the custom list holding only "Other", so it reads
        // as none and this load does delete the key from the box.
        restartWith({{SettingsBox::kFontFamily, u"Gone Font"_s},
                     {SettingsBox::kCustomFonts, QStringList{u"Other"_s}}});
        QCOMPARE(settings->fontFamily(), QString());
        QVERIFY(!stored(SettingsBox::kFontFamily));

        restartWith({{SettingsBox::kFontFamily, u"Other"_s},
                     {SettingsBox::kCustomFonts, QStringList{u"Other"_s}}});
        QCOMPARE(settings->fontFamily(), u"Other"_s);

        // David is built in (see builtInFontsInOrder), so it stays chosen with no custom fonts
        // stored.
        restartWith({{SettingsBox::kFontFamily, u"David"_s}});
        QCOMPARE(settings->fontFamily(), u"David"_s);

        // Custom fonts that cannot be read offer nothing to choose from.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"setting \"customFonts\" holds"_s));
        // The custom list holds a number, so it reads as empty; "Other" is then in neither list
        // and is dropped and deleted as above.
        restartWith({{SettingsBox::kFontFamily, u"Other"_s},
                     {SettingsBox::kCustomFonts, QVariantList{u"Other"_s, 1}}});
        QCOMPARE(settings->fontFamily(), QString());
        QVERIFY(!stored(SettingsBox::kFontFamily));
    }

    void fontFamilyResetDeletesTheKey()
    {
        // A setter does not check the name against either list; only a load does.
        settings->setFontFamily(u"Anything At All"_s);
        QCOMPARE(stored(SettingsBox::kFontFamily)->toString(), u"Anything At All"_s);
        settings->resetFontFamily();
        QCOMPARE(settings->fontFamily(), QString());
        QVERIFY(!stored(SettingsBox::kFontFamily));
    }

    void customFontsAddOnceAndRemoveAlwaysWrites()
    {
        // Arial is built in, yet is still added to the custom list.
        settings->addCustomFont(u"Arial"_s); // a built-in name is still a custom font
        settings->addCustomFont(u"My Font"_s);
        const int before = frameCount();
        // Adding a name already present writes nothing, as the unchanged offset shows.
        settings->addCustomFont(u"My Font"_s);
        QCOMPARE(frameCount(), before);
        QCOMPARE(settings->customFonts(), (QStringList{u"Arial"_s, u"My Font"_s}));
        QCOMPARE(stored(SettingsBox::kCustomFonts)->toStringList(), settings->customFonts());

        // Removing an absent name still writes, while the list stays the same.
        settings->removeCustomFont(u"Not There"_s);
        QVERIFY(frameCount() > before);
        QCOMPARE(settings->customFonts(), (QStringList{u"Arial"_s, u"My Font"_s}));
    }

    void removingTheChosenFontFallsBackToNone()
    {
        settings->addCustomFont(u"My Font"_s);
        settings->addCustomFont(u"Other"_s);
        settings->setFontFamily(u"My Font"_s);

        // Removing a custom font that is not chosen leaves the family unchanged.
        settings->removeCustomFont(u"Other"_s);
        QCOMPARE(settings->fontFamily(), u"My Font"_s);

        QSignalSpy familyChanged(settings.get(), &Settings::fontFamilyChanged);
        // Removing the chosen custom font falls back to no family with one signal, and the family
        // key is deleted.
        settings->removeCustomFont(u"My Font"_s);
        QCOMPARE(settings->fontFamily(), QString());
        QCOMPARE(familyChanged.count(), 1);
        QVERIFY(!stored(SettingsBox::kFontFamily));

        // A built-in family survives the removal of a custom font of its name.
        settings->addCustomFont(u"David"_s);
        settings->setFontFamily(u"David"_s);
        // David stays chosen because it is also built in.
        settings->removeCustomFont(u"David"_s);
        QCOMPARE(settings->fontFamily(), u"David"_s);
    }

    void globalDelayTurnsOffAndStaysOff()
    {
        // 45.0 clamps to 30.0 and turns the global delay on.
        settings->setGlobalScrollDelay(45.0);
        QVERIFY(settings->hasGlobalScrollDelay());
        QCOMPARE(settings->globalScrollDelay(), 30.0);
        QSignalSpy changed(settings.get(), &Settings::globalScrollDelayChanged);
        // The reset deletes the key, so the delay is off in this run and, after the restart, in
        // the next one too.
        settings->resetGlobalScrollDelay();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!settings->hasGlobalScrollDelay());
        QVERIFY(!stored(SettingsBox::kGlobalScrollDelay));

        restartWith({});
        QVERIFY(!settings->hasGlobalScrollDelay());
    }

    void autoAdvanceToggles()
    {
        // Auto-advance starts off; the toggle stores true, which the restart reads back, and the
        // second toggle stores false rather than deleting the key.
        settings->toggleAutoAdvance();
        QVERIFY(settings->autoAdvance());
        QCOMPARE(stored(SettingsBox::kAutoAdvance)->toBool(), true);
        restartWith({});
        QVERIFY(settings->autoAdvance());
        settings->toggleAutoAdvance();
        QCOMPARE(stored(SettingsBox::kAutoAdvance)->toBool(), false);
    }

    // The box is reopened transparently after all boxes were closed (as a
    // restore does).
    void writesAfterCloseAllReopenTheBox()
    {
        // Boxes are closed while Settings is alive; the setter must reopen the box to write.
        DatabaseManager::closeAll();
        settings->setFontScale(1.2);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 1.2);
    }

    // A write the store refuses (here its file vanished behind its back)
    // leaves the change in effect for this run and is told, a removal too;
    // nothing is thrown at the setter's caller.
    void aRefusedWriteStaysInEffectAndIsTold()
    {
        // The box is opened first so its file exists, then the file is removed while the box is
        // still open.
        SettingsBox::open();
        QVERIFY(QFile::remove(QDir(dir->path()).filePath(u"settings.hive"_s)));
        QSignalSpy failed(settings.get(), &Settings::writeFailed);
        QSignalSpy changed(settings.get(), &Settings::fontScaleChanged);

        // The change is in effect and announced despite the refused write, and writeFailed carries
        // one message that mentions settings.
        settings->setFontScale(1.2);
        QCOMPARE(settings->fontScale(), 1.2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(failed.count(), 1);
        QVERIFY2(failed.at(0).at(0).toString().contains(u"settings"_s),
                 qPrintable(failed.at(0).at(0).toString()));

        // A stored family and its removal each fail once more, giving three failures in total.
        settings->setFontFamily(u"Arial"_s);
        QCOMPARE(settings->fontFamily(), u"Arial"_s);
        settings->resetFontFamily(); // a removal of the key
        QCOMPARE(settings->fontFamily(), QString());
        QCOMPARE(failed.count(), 3);
    }

    void builtInFontsInOrder()
    {
        // Exactly 19 built-in names in a fixed order, checked at both ends and at David's index 7,
        // which other tests use as a built-in family.
        const QStringList &fonts = BuiltInFonts::names();
        QCOMPARE(fonts.size(), 19);
        QCOMPARE(fonts.first(), u"Arial"_s);
        QCOMPARE(fonts.at(7), u"David"_s);
        QCOMPARE(fonts.last(), u"Verdana"_s);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no GUI; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
