/*
 * Keeps a list of pixmaps addressed by index and fills entries from program resources, preferring
 * a drawn SVG icon over a stored bitmap. Create sets the common size and the empty slots, Replace
 * fills existing slots and Add appends. The size is applied only when loading from a resource.
 */
#include "platform/ui/ImageList.h"

#include "platform/Resources.h"
#include "platform/ui/SvgIcons.h"

bool CImageList::Create(int cx, int cy, int count)
{
    if (cx <= 0 || cy <= 0 || count < 0) return false;
    size_ = QSize(cx, cy);
    // Earlier pictures are dropped; the new slots hold null pixmaps until replaced.
    images_.assign(static_cast<std::size_t>(count), QPixmap());
    return true;
}

QPixmap CImageList::LoadResourceImage(unsigned resourceId) const
{
    // Our own drawn pictures come before any bitmap of that id, sharp on every screen.
    if (QPixmap bild = platform::SvgIconPixmap(resourceId, size_.isValid() ? size_ : QSize(16, 16),
                                               platform::BildschirmFaktor());
        !bild.isNull())
        return bild;
    const platform::ImageResource* image = platform::FindImage(resourceId);
    // Data above 64 MiB is refused, like a missing or empty resource, with a null pixmap.
    if (!image || !image->data || image->size == 0 || image->size > (64u << 20)) return {};
    QPixmap pixmap;
    if (!pixmap.loadFromData(image->data, static_cast<uint>(image->size))) return {};
    // The aspect ratio is kept, so a 32x16 bitmap in a 16x16 list becomes 16x8.
    if (size_.isValid() && pixmap.size() != size_) pixmap = pixmap.scaled(size_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

bool CImageList::ReplaceFromResource(int index, unsigned resourceId)
{
    QPixmap pixmap = LoadResourceImage(resourceId);
    // When loading fails, the old picture stays in its slot.
    return !pixmap.isNull() && Replace(index, pixmap);
}

bool CImageList::Replace(int index, const QPixmap& image)
{
    if (index < 0 || index >= GetImageCount()) return false;
    images_[static_cast<std::size_t>(index)] = image;
    return true;
}

int CImageList::Add(const QPixmap& image)
{
    images_.push_back(image);
    return GetImageCount() - 1;
}

QPixmap CImageList::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? images_[static_cast<std::size_t>(index)] : QPixmap();
}

QIcon CImageList::GetIcon(int index) const
{
    QPixmap image = GetImage(index);
    return image.isNull() ? QIcon() : QIcon(image);
}
