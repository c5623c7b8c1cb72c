#pragma once

#include <QWidget>

namespace vorna {

// A sign-in provider's letter in a small rounded square, beside its name; it adds nothing
// for screen readers, which read the name.
class ProviderBadge final : public QWidget
{
    Q_OBJECT

public:
    explicit ProviderBadge(QString letter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_letter;
};

}  // namespace vorna
