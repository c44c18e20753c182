// The seven settings against a real settings box: defaults, clamping on load
// and on write, what a wrong stored type does, and which keys get written.

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "state/ProviderContainer.h"
#include "state/settings/AutoAdvanceDelayNotifier.h"
#include "state/settings/AutoAdvanceNotifier.h"
#include "state/settings/BuiltInFonts.h"
#include "state/settings/CustomFontsNotifier.h"
#include "state/settings/FontFamilyNotifier.h"
#include "state/settings/FontScaleNotifier.h"
#include "state/settings/GlobalScrollDelayNotifier.h"
#include "state/settings/SettingsBox.h"
#include "state/settings/ThemeModeNotifier.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProviderContainer> container;

    // Stores raw values as an earlier run (or another program) would have,
    // then starts the settings afresh as at the next launch.
    void restartWith(const QList<QPair<QString, QVariant>> &stored)
    {
        container.reset();
        DatabaseManager::closeAll();
        auto box = DatabaseManager::openBox(SettingsBox::kName);
        for (const auto &[key, value] : stored)
            box->put(key, value);
        DatabaseManager::closeAll();
        container = std::make_unique<ProviderContainer>();
    }

    std::optional<QVariant> stored(const QString &key)
    {
        return SettingsBox::open()->get(key);
    }

    int frameCount() { return static_cast<int>(SettingsBox::open()->writeOffset()); }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::setDataFolderOverride(dir->path());
        DatabaseManager::closeAll();
        container = std::make_unique<ProviderContainer>();
    }

    void cleanup()
    {
        container.reset();
        DatabaseManager::closeAll();
    }

    // First start: every default, and nothing written until a change.
    void firstStartHasTheDefaultsAndWritesNothing()
    {
        QVERIFY(container->read<ThemeModeNotifier>().isDark());
        QCOMPARE(container->read<FontScaleNotifier>().scale(), 1.0);
        QVERIFY(!container->read<FontFamilyNotifier>().family());
        QVERIFY(container->read<CustomFontsNotifier>().fonts().isEmpty());
        QVERIFY(!container->read<AutoAdvanceNotifier>().enabled());
        QCOMPARE(container->read<AutoAdvanceDelayNotifier>().seconds(), 3.0);
        QVERIFY(!container->read<GlobalScrollDelayNotifier>().value());
        QCOMPARE(SettingsBox::open()->size(), 0);
        QCOMPARE(frameCount(), 0);
    }

    void themeModeReadsAnyOtherTextAsDark_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << QVariant(u"light"_s) << false;
        QTest::newRow("dark") << QVariant(u"dark"_s) << true;
        QTest::newRow("Light") << QVariant(u"Light"_s) << true;
        QTest::newRow("system") << QVariant(u"system"_s) << true;
        QTest::newRow("wrong type keeps dark") << QVariant(true) << true;
    }

    void themeModeReadsAnyOtherTextAsDark()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, dark);
        restartWith({{SettingsBox::kThemeMode, stored}});
        if (stored.metaType() != QMetaType::fromType<QString>())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"themeMode is not a text"_s));
        QCOMPARE(container->read<ThemeModeNotifier>().isDark(), dark);
    }

    void toggleWritesTheNewMode()
    {
        restartWith({{SettingsBox::kThemeMode, u"system"_s}});
        auto &theme = container->read<ThemeModeNotifier>();
        QSignalSpy spy(&theme, &ThemeModeNotifier::changed);
        theme.toggle();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(stored(SettingsBox::kThemeMode)->toString(), u"light"_s);
        theme.toggle();
        QCOMPARE(stored(SettingsBox::kThemeMode)->toString(), u"dark"_s);
    }

    // Clamped in effect on load, but the box keeps what it holds until the
    // next write; writes store the clamped value.
    void fontScaleClamps()
    {
        restartWith({{SettingsBox::kFontScale, 2.0}});
        auto &scale = container->read<FontScaleNotifier>();
        QCOMPARE(scale.scale(), 1.4);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 2.0);
        scale.setScale(0.5);
        QCOMPARE(scale.scale(), 0.8);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 0.8);
        scale.reset();
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 1.0);
        QCOMPARE(stored(SettingsBox::kFontScale)->metaType(), QMetaType::fromType<double>());
    }

    void wrongTypesKeepTheInitialValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("fontScale as integer") << SettingsBox::kFontScale << QVariant(1);
        QTest::newRow("autoAdvance as text") << SettingsBox::kAutoAdvance << QVariant(u"true"_s);
        QTest::newRow("autoAdvanceDelay as integer") << SettingsBox::kAutoAdvanceDelay << QVariant(5);
        QTest::newRow("fontFamily as list") << SettingsBox::kFontFamily << QVariant(QStringList{u"x"_s});
        QTest::newRow("customFonts with a number")
            << SettingsBox::kCustomFonts << QVariant(QVariantList{u"a"_s, 1});
    }

    void wrongTypesKeepTheInitialValue()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        restartWith({{key, value}});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u".*"_s));
        QCOMPARE(container->read<FontScaleNotifier>().scale(), 1.0);
        QVERIFY(!container->read<AutoAdvanceNotifier>().enabled());
        QCOMPARE(container->read<AutoAdvanceDelayNotifier>().seconds(), 3.0);
        QVERIFY(!container->read<FontFamilyNotifier>().family());
        QVERIFY(container->read<CustomFontsNotifier>().fonts().isEmpty());
        // The stored value stays until the setting is written.
        QCOMPARE(*stored(key), value);
    }

    void fontFamilyNotInEitherListIsDroppedAtLoad()
    {
        restartWith({{SettingsBox::kFontFamily, u"Gone Font"_s},
                     {SettingsBox::kCustomFonts, QStringList{u"Other"_s}}});
        QVERIFY(!container->read<FontFamilyNotifier>().family());
        QVERIFY(!stored(SettingsBox::kFontFamily));

        restartWith({{SettingsBox::kFontFamily, u"Other"_s},
                     {SettingsBox::kCustomFonts, QStringList{u"Other"_s}}});
        QCOMPARE(container->read<FontFamilyNotifier>().family(), u"Other"_s);

        restartWith({{SettingsBox::kFontFamily, u"David"_s}});
        QCOMPARE(container->read<FontFamilyNotifier>().family(), u"David"_s);
    }

    void setFamilyWritesOrDeletes()
    {
        auto &family = container->read<FontFamilyNotifier>();
        family.setFamily(u"Anything At All"_s);
        QCOMPARE(stored(SettingsBox::kFontFamily)->toString(), u"Anything At All"_s);
        family.setFamily(std::nullopt);
        QVERIFY(!stored(SettingsBox::kFontFamily));
    }

    void customFontsAddOnceAndRemoveAlwaysWrites()
    {
        auto &fonts = container->read<CustomFontsNotifier>();
        fonts.addFont(u"Arial"_s); // a built-in name is still a custom font
        fonts.addFont(u"My Font"_s);
        const int before = frameCount();
        fonts.addFont(u"My Font"_s);
        QCOMPARE(frameCount(), before);
        QCOMPARE(fonts.fonts(), (QStringList{u"Arial"_s, u"My Font"_s}));
        QCOMPARE(stored(SettingsBox::kCustomFonts)->toStringList(), fonts.fonts());

        fonts.removeFont(u"Not There"_s);
        QVERIFY(frameCount() > before);
        QCOMPARE(fonts.fonts(), (QStringList{u"Arial"_s, u"My Font"_s}));
    }

    void removingTheChosenFontFallsBackToNone()
    {
        auto &fonts = container->read<CustomFontsNotifier>();
        auto &family = container->read<FontFamilyNotifier>();
        fonts.addFont(u"My Font"_s);
        fonts.addFont(u"Other"_s);
        family.setFamily(u"My Font"_s);

        fonts.removeFontAndRevalidate(u"Other"_s, family);
        QCOMPARE(family.family(), u"My Font"_s);

        fonts.removeFontAndRevalidate(u"My Font"_s, family);
        QVERIFY(!family.family());
        QVERIFY(!stored(SettingsBox::kFontFamily));
    }

    void delaysClampAndTheGlobalDelayTurnsOff()
    {
        auto &advance = container->read<AutoAdvanceDelayNotifier>();
        advance.setValue(-1.0);
        QCOMPARE(stored(SettingsBox::kAutoAdvanceDelay)->toDouble(), 0.0);

        auto &global = container->read<GlobalScrollDelayNotifier>();
        global.setValue(45.0);
        QCOMPARE(global.value(), 30.0);
        QCOMPARE(stored(SettingsBox::kGlobalScrollDelay)->toDouble(), 30.0);
        global.setValue(std::nullopt);
        QVERIFY(!stored(SettingsBox::kGlobalScrollDelay));

        restartWith({});
        QVERIFY(!container->read<GlobalScrollDelayNotifier>().value());
        restartWith({{SettingsBox::kGlobalScrollDelay, u"5"_s}});
        QVERIFY(!container->read<GlobalScrollDelayNotifier>().value());
        restartWith({{SettingsBox::kGlobalScrollDelay, 99.0}});
        QCOMPARE(container->read<GlobalScrollDelayNotifier>().value(), 30.0);
    }

    void autoAdvanceToggles()
    {
        auto &advance = container->read<AutoAdvanceNotifier>();
        advance.toggle();
        QVERIFY(advance.enabled());
        QCOMPARE(stored(SettingsBox::kAutoAdvance)->toBool(), true);
        restartWith({});
        QVERIFY(container->read<AutoAdvanceNotifier>().enabled());
    }

    // The box is reopened transparently after all boxes were closed (as a
    // restore does).
    void writesAfterCloseAllReopenTheBox()
    {
        auto &scale = container->read<FontScaleNotifier>();
        DatabaseManager::closeAll();
        scale.setScale(1.2);
        QCOMPARE(stored(SettingsBox::kFontScale)->toDouble(), 1.2);
    }

    void builtInFontsInOrder()
    {
        const QStringList &fonts = BuiltInFonts::names();
        QCOMPARE(fonts.size(), 19);
        QCOMPARE(fonts.first(), u"Arial"_s);
        QCOMPARE(fonts.at(7), u"David"_s);
        QCOMPARE(fonts.last(), u"Verdana"_s);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
