#pragma once

namespace Quilvane {

// The layout of the asset browser's favourites store ("FavoriteList" in the
// "Favorites" settings). Only this layout is read; a store of any other
// version is replaced by the default favourites.
constexpr int kFavoritesStoreVersion = 2;

} // namespace Quilvane
