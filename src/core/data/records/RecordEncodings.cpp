#include "RecordEncodings.h"

#include "BookSectionAdapter.h"
#include "BookTemplateAdapter.h"
#include "CustomChordAdapter.h"
#include "IndexOptionsAdapter.h"
#include "PlaylistAdapter.h"
#include "SectionDividerAdapter.h"
#include "SongAdapter.h"
#include "SongEntryAdapter.h"
#include "TagAdapter.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/RecordRegistry.h"

QList<std::shared_ptr<RecordAdapter>> RecordEncodings::all()
{
    return {
        std::make_shared<SongAdapter>(),           std::make_shared<PlaylistAdapter>(),
        std::make_shared<TagAdapter>(),            std::make_shared<CustomChordAdapter>(),
        std::make_shared<IndexOptionsAdapter>(),   std::make_shared<BookSectionAdapter>(),
        std::make_shared<SectionDividerAdapter>(), std::make_shared<SongEntryAdapter>(),
        std::make_shared<BookTemplateAdapter>(),
    };
}

void RecordEncodings::registerAll(BoxStore &store)
{
    for (const auto &adapter : all()) {
        if (!store.isAdapterRegistered(adapter->typeId()))
            store.registerAdapter(adapter);
    }
}

void RecordEncodings::registerAll(RecordRegistry &registry)
{
    for (const auto &adapter : all()) {
        if (!registry.contains(adapter->typeId()))
            registry.add(adapter);
    }
}
