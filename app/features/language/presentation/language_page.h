#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class BrandMarkTile;
class KitText;
class LanguageBackButton;
class LanguageCubit;
class LanguagePill;

// The language choice: the entry screen before sign-in, and a settings page when opened
// from the More page (fromSettings). A full-screen brand page whose sizes scale with
// s = shortest side of the window / 390, kept within 1.0 to 1.6.
class LanguagePage final : public QWidget
{
    Q_OBJECT

public:
    enum class Lang { en, ne };

    // Reads LanguageCubit from the scope above parent.
    LanguagePage(bool fromSettings, QWidget *parent);

    bool fromSettings() const { return m_fromSettings; }
    Lang picked() const { return m_picked; }
    qreal pageScale() const { return m_scale; }
    static qreal scaleFor(QSize window);

    LanguagePill *englishPill() const { return m_english; }
    LanguagePill *nepaliPill() const { return m_nepali; }
    // Null unless opened from the settings.
    LanguageBackButton *backButton() const { return m_back; }
    KitText *subtitle() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick(Lang lang);
    void showPicked();
    void applyScale();
    // The title's and subtitle's styles at the page's scale.
    void applyTextStyles();

    LanguageCubit &m_cubit;
    bool m_fromSettings;
    Lang m_picked;
    qreal m_scale = 1;
    QScrollArea *m_scroll;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    BrandMarkTile *m_tile;
    KitText *m_title;
    KitText *m_subtitle;
    QWidget *m_pills;
    QVBoxLayout *m_pillsLayout;
    LanguagePill *m_english;
    LanguagePill *m_nepali;
    LanguageBackButton *m_back = nullptr;
};

}  // namespace vorna
