#pragma once

#include <QWidget>

namespace vorna {

// "What's new in Vorna": the recent changes, newest first, one card each.
class WhatsNewPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kItemCount = 12;

    explicit WhatsNewPage(QWidget *parent);
};

}  // namespace vorna
