#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

// A captioned panel drawn as on Windows, whatever the style: an etched frame whose top line
// runs through the middle of the title and is interrupted by it, all inside the panel's own
// rectangle. The title stays left of any control that reaches into its line, in a smaller font
// when it must.
class Panel : public QGroupBox {
    Q_OBJECT
public:
    explicit Panel(const QString& title, QWidget* parent = nullptr);
    explicit Panel(QWidget* parent = nullptr) : Panel(QString(), parent) {}

    // Fills the panel with a colour, which its transparent controls show.
    void setBackground(const QColor& colour);

    // Where the title is drawn, in the panel's coordinates (empty without a title), and its font.
    QRectF titleRect() const;
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room the title has: the top line, from the left inset to the first control in it.
    QRectF titleRoom() const;

    QColor background_;
};
