#pragma once

#include "arranged_widget.h"

#include "core/theme/kit_metrics.h"

#include <QList>

namespace vorna {

class KitText;

// A lead widget and a trailing one (a badge, a button) side by side while the lead's texts
// fit beside it without breaking a word; else the trailing one under the lead, at its start.
class FitRow final : public ArrangedWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QWidget *lead = nullptr;
        QWidget *trail = nullptr;
        // The texts of lead that must not break inside a word (a name, an order number);
        // none: lead itself at its natural width.
        QList<const KitText *> whole{};
        int spacing = Spacing::s8;
        // Side by side, both centred on one another, or both at the top.
        bool alignTop = false;
    };

    explicit FitRow(Args args, QWidget *parent = nullptr);

    bool isStacked() const { return !fitsSideBySide(width()); }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool fitsSideBySide(int width) const;
    QSize trailSize(int width) const;
    int leadHeight(int width) const;
    void arrange() override;

    Args m_args;
};

}  // namespace vorna
