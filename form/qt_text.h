// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringDecoder>
#include <string_view>

namespace ostrevo {

// Catalogue, engine, palette and profile texts are UTF-8; invalid sequences become U+FFFD. Every
// code point is kept, a leading U+FEFF included (QString::fromUtf8 would drop it, so a profile
// value beginning with one would load back different).
inline QString to_qstring(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace ostrevo
