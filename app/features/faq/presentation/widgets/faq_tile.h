#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class KitGlyph;
class KitText;

// One question in a card: a tap on the question, or Space or Enter on it, shows or hides
// its answer below it.
class FaqTile final : public QWidget
{
    Q_OBJECT

public:
    FaqTile(QString question, QString answer, QWidget *parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    KitPressable *header() const { return m_header; }
    KitText *answer() const { return m_answer; }

private:
    KitPressable *m_header;
    KitGlyph *m_chevron;
    KitText *m_answer;
};

}  // namespace vorna
