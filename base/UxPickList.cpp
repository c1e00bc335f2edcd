#include "base/UxPickList.h"

#include <algorithm>

int UxPickList::add(UxPickListObject* object, bool after)
{
    if (!object)
        return 0;
    object->prepare();
    if (std::find(objects_.begin(), objects_.end(), object) != objects_.end())
        return 0;
    int at = objects_.empty() ? 0 : current_ + (after ? 1 : 0);
    objects_.insert(objects_.begin() + at, object);
    current_ = at;
    changed_ = 1;
    return 1;
}

int UxPickList::insert(UxPickListObject* object)
{
    return add(object, false);
}

int UxPickList::append(UxPickListObject* object)
{
    return add(object, true);
}

const char** UxPickList::makePickList()
{
    texts_.clear();
    for (UxPickListObject* o : objects_)
        texts_.push_back(o->text.c_str());
    texts_.push_back(nullptr);
    if (!objects_.empty())
        current_ = static_cast<int>(objects_.size()) - 1;
    made_ = true;
    changed_ = 0;
    return texts_.data();
}
