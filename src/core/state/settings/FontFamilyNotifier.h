#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class ProviderContainer;

// The family of song text, "fontFamily"; none means each reader's own
// default. On load, a stored name that is neither built in nor among the
// user's custom fonts reads as none and the key is deleted.
class FontFamilyNotifier : public QObject
{
    Q_OBJECT
    /// The chosen family, or "" for none.
    Q_PROPERTY(QString family READ familyOrEmpty NOTIFY changed)
    Q_PROPERTY(bool hasFamily READ hasFamily NOTIFY changed)

public:
    explicit FontFamilyNotifier(ProviderContainer &container);

    std::optional<QString> family() const { return m_family; }
    QString familyOrEmpty() const { return m_family.value_or(QString()); }
    bool hasFamily() const { return m_family.has_value(); }

    // None deletes the key; a name is stored as given (not checked).
    void setFamily(const std::optional<QString> &family);
    Q_INVOKABLE void setFamilyName(const QString &family) { setFamily(family); }
    Q_INVOKABLE void clearFamily() { setFamily(std::nullopt); }
    // Falls back to none when the chosen family is not in `available`.
    void validateAgainst(const QStringList &available);
    void load();

Q_SIGNALS:
    void changed();

private:
    void set(const std::optional<QString> &family);

    std::optional<QString> m_family;
};
