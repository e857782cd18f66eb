#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>

class TPrintPreview;

// Small pictures of the pages of a print preview, one under the other with the page number
// below. A click or the arrow keys choose the page the preview shows.
class TThumbnailPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TThumbnailPreview(QWidget *parent = nullptr);

    void SetPrintPreview(TPrintPreview *preview);
    // The area of the page's thumbnail in the viewport.
    QRect ThumbnailRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize ThumbnailSize() const;
    int ItemHeight() const;
    QPixmap Thumbnail(int index);
    void PagesChanged();
    void ShowCurrent(int index);

    TPrintPreview *FPreview = nullptr;
    // Pictures drawn once per page, dropped when the pages are built anew.
    QHash<int, QPixmap> FCache;
    int FPageCount = 0;
};
