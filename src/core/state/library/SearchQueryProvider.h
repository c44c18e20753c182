#pragma once

#include <QObject>
#include <QString>

class ProviderContainer;

// The library's search text exactly as typed (not trimmed: surrounding
// spaces take part in the match). Outlives the library screen, so the
// search is still there when the user comes back.
class SearchQueryProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE set NOTIFY changed)

public:
    explicit SearchQueryProvider(ProviderContainer &container);

    const QString &value() const { return m_value; }
    // Emits changed() only when the text differs from the current one.
    void set(const QString &value);

Q_SIGNALS:
    void changed();

private:
    QString m_value;
};
