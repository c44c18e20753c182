#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class AllSongsProvider;
class PerformanceSongProvider;
class ProviderContainer;

// The family of stage-view songs, one PerformanceSongProvider per song id.
// A member is made the first time its id is asked for and then kept, like
// every provider, so two views of one song (a view replaced by itself
// through previous/next in a one-song loop) watch the same object.
//
//   auto &song = container.read<PerformanceSongFamily>().of(id);
class PerformanceSongFamily : public QObject
{
    Q_OBJECT

public:
    explicit PerformanceSongFamily(ProviderContainer &container);
    ~PerformanceSongFamily() override;

    PerformanceSongProvider &of(const QString &songId);
    int size() const { return static_cast<int>(m_members.size()); }

private:
    AllSongsProvider &m_allSongs;
    std::map<QString, std::unique_ptr<PerformanceSongProvider>> m_members;
};
