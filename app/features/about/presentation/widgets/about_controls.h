#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

namespace vorna {

// A row of the links card: its label and a chevron; a divider under it unless it is last.
class AboutLinkRow final : public KitPressable
{
    Q_OBJECT

public:
    AboutLinkRow(TextKey label, bool last, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QString label() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    TextKey m_label;
    QString m_text;
    bool m_last;
};

// A social link's button: 44 px high, outlined, a 15 px icon and the label cut with an
// ellipsis.
class AboutSocialButton final : public KitPressable
{
    Q_OBJECT

public:
    AboutSocialButton(VornaIcon icon, TextKey label, std::function<void()> onTap,
                      QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QString label() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    VornaIcon m_icon;
    TextKey m_label;
    QString m_text;
};

// The version line under the tagline: a tap opens the hidden game.
class AboutVersionLine final : public KitPressable
{
    Q_OBJECT

public:
    explicit AboutVersionLine(std::function<void()> onTap, QWidget *parent = nullptr);

    void setText(QString text);
    const QString &text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

}  // namespace vorna
