#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QString>

#include <memory>

class BoxFileImage;

// A string value of a box file whose UTF-8 was checked when the box was
// opened but which is turned into a QString only when asked for: a songs
// box is mostly song texts, and the library lists songs without reading
// them. It refers to the bytes in the file's image and keeps the image
// alive.
class StoredText
{
public:
    StoredText() = default;
    StoredText(std::shared_ptr<const BoxFileImage> image, QByteArrayView utf8)
        : m_image(std::move(image))
        , m_utf8(utf8)
    {
    }

    QString toString() const;
    qsizetype byteCount() const { return m_utf8.size(); }

private:
    std::shared_ptr<const BoxFileImage> m_image;
    QByteArrayView m_utf8;
};

Q_DECLARE_METATYPE(StoredText)
