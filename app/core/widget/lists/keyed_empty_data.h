#pragma once

#include "empty_data.h"

#include "l10n/text_key.h"

#include <QWidget>

namespace vorna {

// EmptyData whose texts are read by key where it stands and again on every language change.
class KeyedEmptyData final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        TextKey title{};
        TextKey subtitle{};  // empty: no body
    };

    explicit KeyedEmptyData(Args args, QWidget *parent = nullptr);

    // Replaces the texts, as a page whose empty view says something else now.
    void setKeys(TextKey title, TextKey subtitle = {});
    EmptyData *view() const { return m_view; }

private:
    void rebuild();

    Args m_args;
    EmptyData *m_view = nullptr;
};

}  // namespace vorna
