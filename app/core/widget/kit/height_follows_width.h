#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

class QResizeEvent;
class QWidget;

namespace vorna {

// Layouts size a widget of fixed vertical policy by the height of its sizeHint. For a widget
// whose height follows its width, that must be the height at the width the layout gave it:
// sizeHint asks heightForWidth at hintWidth, and resizeEvent calls refitHeight.

// The widget's width once a layout or a caller sized it, else naturalWidth.
int hintWidth(const QWidget &widget, int naturalWidth);
// Asks the layout again when the new width changes the height the widget needs.
void refitHeight(QWidget &widget, const QResizeEvent &event);

}  // namespace vorna

namespace vorna {

// What a text took at the last few widths (its height, its lines), for one key (the text,
// its font and what else sets it out): layouts ask the same few widths again and again
// while a page is placed. A new key forgets the widths of the old one.
template <typename Key, typename Value = int>
class MeasuredByWidth
{
public:
    const Value *find(const Key &key, int width) const
    {
        if (!(m_key == key))
            return nullptr;
        for (std::size_t index = 0; index < m_count; ++index) {
            if (m_widths[index].first == width)
                return &m_widths[index].second;
        }
        return nullptr;
    }

    const Value &keep(const Key &key, int width, Value value)
    {
        if (!(m_key == key)) {
            m_key = key;
            m_count = 0;
            m_next = 0;
        }
        auto &slot = m_widths[m_next];
        slot = {width, std::move(value)};
        m_next = (m_next + 1) % m_widths.size();
        m_count = std::min(m_count + 1, m_widths.size());
        return slot.second;
    }

private:
    std::optional<Key> m_key;
    std::array<std::pair<int, Value>, 4> m_widths{};
    std::size_t m_count = 0;
    std::size_t m_next = 0;
};

}  // namespace vorna
