#pragma once

#include "core/widget/kit/kit_widget.h"

#include <functional>

class QVBoxLayout;

namespace vorna {

class AppBarButton;
class KitText;
class SearchField;
class TextController;

// The picker's header on the primary colour, its lower corners curved: the back arrow, the
// title in at most two lines and the pill field that edits the address text.
class MapPickerHeader final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextController *address = nullptr;
        std::function<void()> onBack{};
        // The user typed in the field.
        std::function<void(const QString &)> onEdited{};
        // The user pressed on the field.
        std::function<void()> onPressed{};
    };

    static constexpr int kMinimumHeight = 218;

    explicit MapPickerHeader(Args args, QWidget *parent = nullptr);

    AppBarButton *backButton() const { return m_back; }
    KitText *title() const { return m_title; }
    SearchField *field() const { return m_field; }
    void setTexts(const QString &title, const QString &hint, const QString &back);
    // After the page set the address: a long one shows from its start.
    void showTextStart();

protected:
    void appearanceChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The title's first line centred on the back arrow at the text scale in force.
    void alignTitle();

    Args m_args;
    AppBarButton *m_back;
    KitText *m_title;
    SearchField *m_field;
    QVBoxLayout *m_titleColumn;
};

}  // namespace vorna
