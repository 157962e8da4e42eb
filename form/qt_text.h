#pragma once

#include <QString>
#include <string_view>

namespace ostrevo {

// Catalogue, engine and palette texts are UTF-8 (palette colours are plain ASCII); invalid
// sequences become U+FFFD.
inline QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace ostrevo
