#pragma once

// Small pieces the box store tests share: a record kind shaped like the
// application's tags (so the golden frames are real ones), a store in a
// temporary folder that captures its repair lines, and byte helpers in the
// manner of LevelDB's log tests.

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/RecordEncoding.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A tag: id, name and an optional colour, fields 0, 1, 2; type id 2.
class TestTag : public BoxRecord
{
public:
    TestTag(QString tagId, QString tagName, std::optional<QString> tagColor = std::nullopt)
        : id(std::move(tagId))
        , name(std::move(tagName))
        , color(std::move(tagColor))
    {
    }
    QString id;
    QString name;
    std::optional<QString> color;
};

class TestTagEncoding : public RecordEncoding
{
public:
    int typeId() const override { return 2; }
    QString typeName() const override { return QStringLiteral("Tag"); }
    bool canWrite(const BoxRecord &record) const override
    {
        return dynamic_cast<const TestTag *>(&record) != nullptr;
    }
    void write(ValueWriter &writer, const BoxRecord &record) const override
    {
        const auto &tag = static_cast<const TestTag &>(record);
        writer.writeFieldCount(3);
        writer.writeField(0, tag.id);
        writer.writeField(1, tag.name);
        writer.writeField(2, tag.color ? QVariant(*tag.color) : QVariant());
    }
    BoxRecordPtr read(ValueReader &reader) const override
    {
        const QMap<int, QVariant> fields = reader.readFields();
        const auto requireString = [&fields](int n) {
            const QVariant v = fields.value(n);
            if (v.metaType() != QMetaType::fromType<QString>())
                throw BoxError(QStringLiteral("Tag field %1 is missing").arg(n));
            return v.toString();
        };
        const QVariant color = fields.value(2);
        return std::make_shared<TestTag>(requireString(0), requireString(1),
                                         color.metaType() == QMetaType::fromType<QString>()
                                             ? std::optional<QString>(color.toString())
                                             : std::nullopt);
    }
};

// A store over a fresh temporary folder; repair lines are collected. The
// record encodings are the test tag's unless the caller names others (the
// record tests register the program's own).
struct StoreFixture
{
    using Registrar = std::function<void(BoxStore &)>;

    // In memory where the system offers it: repairs and compactions sync
    // their files, and on a disk the syncs would be most of a test's time.
    QTemporaryDir dir{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/tunevault-test-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/tunevault-test-XXXXXX")};
    std::unique_ptr<BoxStore> store;
    QStringList diagnostics;
    Registrar registrar;

    static void registerTestTags(BoxStore &s)
    {
        s.registerEncoding(std::make_shared<TestTagEncoding>());
    }

    explicit StoreFixture(Registrar encodings = registerTestTags)
        : registrar(std::move(encodings))
    {
        reopenStore();
    }

    // A new store over the same folder, as at the next start of the program.
    void reopenStore()
    {
        if (store)
            store->closeAll();
        store = std::make_unique<BoxStore>();
        store->init(dir.path());
        store->setDiagnostics([this](const QString &line) { diagnostics.append(line); });
        registrar(*store);
    }

    QString path(const QString &file) const { return dir.filePath(file); }

    QByteArray read(const QString &file) const
    {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const QString &file, const QByteArray &bytes) const
    {
        QFile f(path(file));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};
