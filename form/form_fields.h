// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace ostrevo {

// A map that iterates in insertion order and is looked up by exact key text.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    void insert(const QString& key, V value) {
        for (auto& entry : entries_)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    // The value under the key, or a value-initialised V (nullptr for pointers) when missing.
    V value(const QString& key) const {
        for (const auto& entry : entries_)
            if (entry.first == key)
                return entry.second;
        return V{};
    }
    bool contains(const QString& key) const {
        for (const auto& entry : entries_)
            if (entry.first == key)
                return true;
        return false;
    }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// A shown result: its label and the text its value label shows, in result-group order.
using ResultTexts = std::vector<std::pair<QString, QString>>;

// Every field's key and text (a selector's current item, a text field's text as typed), in form
// order.
using FieldTexts = std::vector<std::pair<QString, QString>>;

} // namespace ostrevo
