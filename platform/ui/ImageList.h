#pragma once
// A list of equally sized images addressed by index, filled from the resource chain.
#include <QIcon>
#include <QPixmap>

#include <vector>

class CImageList {
public:
    // count slots of cx by cy pixels, all empty.
    bool Create(int cx, int cy, int count);
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    QSize ImageSize() const { return size_; }

    // The image resource of that id (through the chain) into slot index; false when there is
    // no such image or slot.
    bool ReplaceFromResource(int index, unsigned resourceId);
    bool Replace(int index, const QPixmap& image);
    // Appends; returns the new index.
    int Add(const QPixmap& image);

    // An empty pixmap for an index outside the list.
    QPixmap GetImage(int index) const;
    QIcon GetIcon(int index) const;

    // A resource image scaled to the list's size; a null pixmap when it cannot be read.
    QPixmap LoadResourceImage(unsigned resourceId) const;

private:
    QSize size_;
    std::vector<QPixmap> images_;
};
