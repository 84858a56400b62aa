#pragma once
// The game's addresses outside the game, made from the deployment's settings (package identifier,
// the store's web host, the privacy page).

#include <string>

namespace zorvane {

/// The store app's page of the game: "market://details?id=" and the package identifier.
std::string storePageLink();
/// The store's web page of the game: https://<store web host>/store/apps/details?id=<package id>.
std::string storeWebLink();
/// The maker's privacy-policy page.
std::string privacyLink();

}  // namespace zorvane
