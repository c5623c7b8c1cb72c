#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QWidget>

#include <functional>

namespace vorna {

class KitGlyph;
class KitText;
class VornaInkWell;

// A row of the composer: its label on the left and, on the right, an optional icon, an
// optional value in the accent colour and a chevron; the whole row is one tap target at
// least 48 high.
class ComposerFormRow final : public QWidget
{
    Q_OBJECT

public:
    ComposerFormRow(VornaIcon leading, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    // checked: a check mark before the value.
    void setValue(const QString &value, bool checked = false);
    QString label() const;
    QString value() const;
    void tap();
    VornaInkWell *inkWell() const { return m_ink; }

private:
    VornaInkWell *m_ink;
    KitText *m_label;
    KitGlyph *m_icon;
    KitText *m_value;
};

}  // namespace vorna
