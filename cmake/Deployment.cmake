# Settings of a deployment: who publishes the game and where its pages are. They are compiled into
# one generated header (no configuration file is read at run time). Override them at configure time,
# e.g. cmake -DZORVANE_PACKAGE_ID=org.example.zorvane ..
set(ZORVANE_PACKAGE_ID "com.zorvane.game" CACHE STRING
    "The application's package identifier, carried by the store links")
set(ZORVANE_STORE_WEB_HOST "play.google.com" CACHE STRING
    "Host of the app store's web pages (the store web link is https://HOST/store/apps/details?id=ID)")
set(ZORVANE_PRIVACY_URL "https://zorvane.example/privacy" CACHE STRING
    "The maker's privacy-policy page (an http or https address)")

configure_file(${CMAKE_SOURCE_DIR}/src/device/deployment.hpp.in
               ${CMAKE_BINARY_DIR}/generated/device/deployment.hpp @ONLY)
target_include_directories(zorvane_game PRIVATE ${CMAKE_BINARY_DIR}/generated)
