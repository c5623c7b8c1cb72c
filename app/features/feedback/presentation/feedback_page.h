#pragma once

#include <QWidget>

namespace vorna {

class CusButton;

// A short page whose button opens the screenshot feedback over the current screen.
class FeedbackPage final : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackPage(QWidget *parent = nullptr);

    CusButton *writeButton() const { return m_write; }

private:
    CusButton *m_write;
};

}  // namespace vorna
