#pragma once

#include <QByteArray>

// A 128-byte ID3v1 block spelled out field by field, so each test shows the bytes it relies on.
struct RawTag {
    QByteArray marker = "TAG";
    QByteArray title{};
    QByteArray artist{};
    QByteArray album{};
    QByteArray year{};
    QByteArray comment{};
    int genre = 255;
    char pad = ' '; // what fills each field up to its width
    int track = -1; // an ID3v1.1 track number: byte 125 zero, byte 126 the number

    QByteArray bytes() const
    {
        QByteArray block = marker;
        const auto field = [&](const QByteArray& text, int width) {
            block.append(text.left(width));
            block.append(width - qMin<int>(width, text.size()), pad);
        };
        field(title, 30);
        field(artist, 30);
        field(album, 30);
        field(year, 4);
        field(comment, 30);
        block.append(char(genre));
        if (track >= 0) {
            block[125] = '\0';
            block[126] = char(track);
        }
        return block;
    }
};

// Stand-in audio: bytes no tag reader mistakes for a tag.
inline QByteArray Audio(int size)
{
    return QByteArray(size, '\xAA');
}
