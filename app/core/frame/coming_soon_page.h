#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QString>
#include <QWidget>

namespace vorna {

class KitText;

// A feature that is not available yet: its title in the page header, its icon and a text
// that says so.
class ComingSoonPage final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        VornaIcon icon{};
        QString text{};
    };

    explicit ComingSoonPage(Args args, QWidget *parent);

    KitText *text() const { return m_text; }

private:
    KitText *m_text;
};

}  // namespace vorna
