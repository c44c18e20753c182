#pragma once

#include <QObject>
#include <QString>

#include <optional>

class ProviderContainer;

// The tag id the library is narrowed to, or none for every song. An id no
// song carries is allowed (the tag may just have been deleted) and shows
// nothing.
class SelectedTagFilterProvider : public QObject
{
    Q_OBJECT

public:
    explicit SelectedTagFilterProvider(ProviderContainer &container);

    const std::optional<QString> &value() const { return m_value; }
    // Emits changed() only on a real change.
    void set(std::optional<QString> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_value;
};
