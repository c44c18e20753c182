#pragma once

#include "state/settings/Settings.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTranslator>

class QCoreApplication;

// The language the interface speaks (QML singleton `Language`): Hebrew,
// the language every text is written in, or English through the compiled
// translation. It follows the user's choice in the settings, or the
// system's locale when the choice is "system": Hebrew for a Hebrew locale
// and for a process without one (the C locale), English for any other.
//
// A change applies at once: the translators are swapped, every QML engine
// retranslates its bindings, the default locale (dates, numbers) and the
// order of names follow, and the frame binds its mirroring to rightToLeft.
class LanguageController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Language)
    QML_SINGLETON

    /// "he" or "en".
    Q_PROPERTY(QString code READ code NOTIFY languageChanged)
    /// True while the interface is Hebrew: the frame is mirrored.
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    /// The locale dates and numbers are written in, by name ("he_IL").
    Q_PROPERTY(QString localeName READ localeName NOTIFY languageChanged)

public:
    enum class Language { Hebrew, English };

    // No default argument: QML must get the shared instance through create().
    explicit LanguageController(QObject *parent);

    static LanguageController *instance();
    static LanguageController *create(QQmlEngine *engine, QJSEngine *);

    // The interface language a system locale gives: Hebrew for Hebrew and
    // for none at all, English for the rest.
    static Language languageOf(const QLocale &system);
    // The locale a language writes dates and numbers and sorts names in:
    // Hebrew (Israel) for Hebrew; for English the system's own locale when
    // it is an English one (en_GB keeps its day-first dates), else US
    // English.
    static QLocale localeOf(Language language, const QLocale &system);

    // Retranslates `engine` on every change from now on (create() does
    // this for every engine that reads `Language`).
    void attachEngine(QQmlEngine *engine);

    // Once, before any QML: the system's language.
    void prepare();
    // The stored choice from now on, at once and then every change.
    void follow(Settings &settings);
    // Speaks `language` from now on; the same language again changes nothing.
    void apply(Language language);

    Language language() const { return m_language; }
    QString code() const;
    bool rightToLeft() const { return m_language == Language::Hebrew; }
    QString localeName() const;

    // The system locale the "system" choice reads; a test sets its own.
    void setSystemLocale(const QLocale &locale);

Q_SIGNALS:
    void languageChanged();

private:
    void applyChoice(Settings::InterfaceLanguage choice);
    void install(Language language);

    Language m_language = Language::Hebrew;
    bool m_installed = false;
    QLocale m_system = QLocale::system();
    QPointer<Settings> m_followed;
    QList<QPointer<QQmlEngine>> m_engines;
    QTranslator m_interface;
    QTranslator m_qtTexts;
};
