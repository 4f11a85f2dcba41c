// Gives every sprite group a first image of 1000 times its number for the life of the object, so that a
// figure's image id tells its group (id / 1000) and its frame within the group (id % 1000).
#pragma once

#include "gfx/sprite_archive.h"

#include <cstring>

class DistinctSpriteGroups
{
  public:
    DistinctSpriteGroups()
    {
        std::memcpy(saved_, sprite_group_table, sizeof saved_);
        for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
            sprite_group_table[g].first_image = 1000 * g;
    }
    ~DistinctSpriteGroups()
    {
        std::memcpy(sprite_group_table, saved_, sizeof saved_);
    }
    DistinctSpriteGroups(const DistinctSpriteGroups &) = delete;
    DistinctSpriteGroups &operator=(const DistinctSpriteGroups &) = delete;

  private:
    SpriteGroupEntry saved_[SPRITE_GROUP_MAX];
};
