/*
 * Lists one fresh instance of each of the nine record encodings and registers them with a box
 * store or a record registry. A type id that already has an encoding is skipped, so registering
 * twice leaves the first encodings in place.
 */
#include "RecordEncodings.h"

#include "BookSectionEncoding.h"
#include "BookTemplateEncoding.h"
#include "CustomChordEncoding.h"
#include "IndexOptionsEncoding.h"
#include "PlaylistEncoding.h"
#include "SectionDividerEncoding.h"
#include "SongEncoding.h"
#include "SongEntryEncoding.h"
#include "TagEncoding.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/RecordRegistry.h"

QList<std::shared_ptr<RecordEncoding>> RecordEncodings::all()
{
    // Each call makes new instances, so two stores filled from separate calls hold separate
    // encoding objects.
    return {
        std::make_shared<SongEncoding>(),
        std::make_shared<PlaylistEncoding>(),
        std::make_shared<TagEncoding>(),
        std::make_shared<CustomChordEncoding>(),
        std::make_shared<IndexOptionsEncoding>(),
        std::make_shared<BookSectionEncoding>(),
        std::make_shared<SectionDividerEncoding>(),
        std::make_shared<SongEntryEncoding>(),
        std::make_shared<BookTemplateEncoding>(),
    };
}

void RecordEncodings::registerAll(BoxStore &store)
{
    for (const auto &encoding : all()) {
        // Checked by type id rather than by object, since each call to all() gives new instances.
        if (!store.isEncodingRegistered(encoding->typeId()))
            store.registerEncoding(encoding);
    }
}

void RecordEncodings::registerAll(RecordRegistry &registry)
{
    for (const auto &encoding : all()) {
        if (!registry.contains(encoding->typeId()))
            registry.add(encoding);
    }
}
