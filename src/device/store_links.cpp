/*
 * Joins the deployment constants into the store app, store web and privacy addresses on each call,
 * keeping no state of its own.
 */
#include "device/store_links.hpp"

#include "device/deployment.hpp"

namespace zorvane {

std::string storePageLink() {
    return std::string("market://details?id=") + deployment::kPackageId;
}

std::string storeWebLink() {
    return std::string("https://") + deployment::kStoreWebHost +
           "/store/apps/details?id=" + deployment::kPackageId;
}

std::string privacyLink() {
    return deployment::kPrivacyUrl;
}

}  // namespace zorvane
