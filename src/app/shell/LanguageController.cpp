/*
 * Keeps one interface language per process and installs it. prepare and follow supply a choice,
 * and applyChoice resolves "system" through the stored system locale. apply installs only on a
 * real change. install swaps the two translators, sets the default locale, the name order and the
 * layout direction, then retranslates every attached engine that still exists. The instance is
 * parented to the application object and shared with QML under C++ ownership.
 */
#include "LanguageController.h"

#include "AppLogging.h"
#include "state/library/NameOrder.h"

#include <QGuiApplication>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

LanguageController::LanguageController(QObject *parent)
    : QObject(parent)
{
}

LanguageController *LanguageController::instance()
{
    // Built on first call with the application object as its parent, so that first call needs the
    // application to exist already.
    static LanguageController *language = new LanguageController(QCoreApplication::instance());
    return language;
}

LanguageController *LanguageController::create(QQmlEngine *engine, QJSEngine *)
{
    LanguageController *language = instance();
    // C++ ownership keeps a QML engine's garbage collector from deleting the shared instance.
    QJSEngine::setObjectOwnership(language, QJSEngine::CppOwnership);
    language->attachEngine(engine);
    return language;
}

void LanguageController::attachEngine(QQmlEngine *engine)
{
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

LanguageController::Language LanguageController::languageOf(const QLocale &system)
{
    switch (system.language()) {
    case QLocale::Hebrew:
    case QLocale::C:
        return Language::Hebrew;
    default:
        return Language::English;
    }
}

QLocale LanguageController::localeOf(Language language, const QLocale &system)
{
    if (language == Language::Hebrew)
        return QLocale(QLocale::Hebrew, QLocale::Israel);
    // en_GB stays en_GB, while fr_FR, for example, gives en_US.
    if (system.language() == QLocale::English)
        return system;
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

void LanguageController::prepare()
{
    applyChoice(Settings::InterfaceLanguage::System);
}

void LanguageController::follow(Settings &settings)
{
    if (m_followed == &settings)
        return;
    // Drops the earlier settings' connection, so only the latest settings drive the language.
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    m_followed = &settings;
    applyChoice(settings.interfaceLanguage());
    connect(&settings, &Settings::interfaceLanguageChanged, this,
            [this, &settings] { applyChoice(settings.interfaceLanguage()); });
}

void LanguageController::setSystemLocale(const QLocale &locale)
{
    m_system = locale;
    // Resolves again at once. When settings are followed their choice decides, so a new system
    // locale changes anything only if that choice is System.
    applyChoice(m_followed ? m_followed->interfaceLanguage() : Settings::InterfaceLanguage::System);
}

void LanguageController::applyChoice(Settings::InterfaceLanguage choice)
{
    switch (choice) {
    case Settings::InterfaceLanguage::Hebrew:
        apply(Language::Hebrew);
        return;
    case Settings::InterfaceLanguage::English:
        apply(Language::English);
        return;
    case Settings::InterfaceLanguage::System:
        break;
    }
    apply(languageOf(m_system));
}

void LanguageController::apply(Language language)
{
    // m_installed makes the first apply install even when the language equals the default Hebrew.
    if (m_installed && language == m_language)
        return;
    install(language);
    m_installed = true;
    m_language = language;
    Q_EMIT languageChanged();
}

void LanguageController::install(Language language)
{
    // Both are removed first, so a switch never leaves the other language's translator in place.
    QCoreApplication::removeTranslator(&m_interface);
    QCoreApplication::removeTranslator(&m_qtTexts);

    // Hebrew is the language the texts are written in, so it needs only
    // Qt's own texts (dialog buttons, pickers) translated; English needs
    // only the program's, as Qt's own are English already.
    if (language == Language::English) {
        if (m_interface.load(u":/i18n/tunevault_en.qm"_s))
            QCoreApplication::installTranslator(&m_interface);
        else
            qCWarning(lcTheme) << "the English translation is missing from the program";
    } else if (m_qtTexts.load(QLocale(QLocale::Hebrew, QLocale::Israel), u"qtbase"_s, u"_"_s,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&m_qtTexts);
    } else {
        qCInfo(lcTheme) << "no Hebrew translation of Qt's texts installed";
    }

    const QLocale locale = localeOf(language, m_system);
    QLocale::setDefault(locale);
    NameOrder::setLocale(locale);
    // A process with only a QCoreApplication has no layout direction to set.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->setLayoutDirection(language == Language::Hebrew ? Qt::RightToLeft : Qt::LeftToRight);

    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        if (engine)
            engine->retranslate();
    }
    // Destroyed engines leave null pointers behind; they are cleared here after the loop.
    m_engines.removeAll(nullptr);
}

QString LanguageController::code() const
{
    return m_language == Language::Hebrew ? u"he"_s : u"en"_s;
}

QString LanguageController::localeName() const
{
    return localeOf(m_language, m_system).name();
}
