#include "support/FormFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

void FormFixture::open()
{
    form = std::make_unique<VelkForm>(game.path(), FormServices{files, reporter, launcher, gameWatch});
    form->show();
    // Inside a void fixture method, a failing ASSERT returns only from this method, so the test
    // goes on unless it checks for a fatal failure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void FormFixture::openDemo(const DemoOptions& options)
{
    writeDemoGameFolder(game.path(), options);
    open();
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void doubleClick(QWidget* widget)
{
    QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void moveMouse(QWidget* widget, QPoint position)
{
    // The event is sent straight to the widget with no button held, so the widget receives it as a
    // plain hover move.
    QMouseEvent move(QEvent::MouseMove, QPointF(position), widget->mapToGlobal(QPointF(position)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    // Scrolling first makes visualItemRect describe an on-screen rectangle; for a row outside the
    // viewport, the computed point would hit nothing.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}
