#pragma once

#include <QWidget>

namespace vorna {

class KitText;

// One step of a partner request's progress: a filled circle with a check and a bold label
// once done, a hollow circle and a plain label before; a line runs down to the next step,
// in the done colour when this one is done.
class PartnerStep final : public QWidget
{
    Q_OBJECT

public:
    PartnerStep(bool done, bool last, QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);
    bool isDone() const { return m_done; }

private:
    bool m_done;
    KitText *m_label;
};

}  // namespace vorna
