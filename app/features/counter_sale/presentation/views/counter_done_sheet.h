#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <functional>

namespace vorna {

class KitText;
struct TextStyle;
class VornaTheme;

// The sheet a finished counter sale or lend shows, laid out as a receipt: a success mark
// beside the title, the amount that matters first and large, then the other lines packed
// under it, with the actions in the footer.
class CounterDoneSheet : public VornaSheetBody
{
    Q_OBJECT

public:
    using Style = std::function<TextStyle(const VornaTheme &)>;

    // The texts shown, title first, in the order they stand.
    QStringList lines() const;

protected:
    explicit CounterDoneSheet(QWidget *parent);

    // The title beside the success mark; called first.
    void addTitle(const QString &text);
    // The sheet's headline figure ("Total: Rs 3,850"), large, right under the title.
    void addAmount(const QString &text);
    // A line under the amount in body text; style names another.
    void addLine(const QString &text, Style style = {});

private:
    KitText *add(const QString &text, Style style, QWidget *into = nullptr);

    QList<KitText *> m_texts;
};

}  // namespace vorna
