#pragma once

#include "data/box_store/RecordEncoding.h"

#include <QList>

#include <memory>

class BoxStore;
class RecordRegistry;

// The program's nine record encodings, type ids 0 to 8: Song, Playlist,
// Tag, CustomChord, then the songbook template records IndexOptions,
// BookSection, SectionDivider, SongEntry and BookTemplate.
//
// Files written by earlier versions hold these ids, so they never change.
class RecordEncodings
{
public:
    // One of each, in type-id order.
    static QList<std::shared_ptr<RecordEncoding>> all();

    // Registers each encoding whose type id has none yet; ids already taken
    // (by an earlier call, say) are left as they are.
    static void registerAll(BoxStore &store);
    static void registerAll(RecordRegistry &registry);
};
