# The ad-control and network-time settings are read at run time from
# ad-control.json: next to the binary first (an installed build), else from
# this source tree. Only the path is compiled in, never a value.
set(AD_CONTROL_SETTINGS_FILE ${PROJECT_SOURCE_DIR}/config/ad-control.json)
if(BELTWORKS_WEB)
  set(AD_CONTROL_SETTINGS_FILE /config/ad-control.json) # in the page's data package
endif()
target_compile_definitions(beltgame PRIVATE BELTWORKS_AD_CONTROL_SETTINGS="${AD_CONTROL_SETTINGS_FILE}")

# The ad tests run loopback HTTPS servers.
if(TARGET beltworks_tests)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(beltworks_tests PRIVATE PkgConfig::CPPHTTPLIB OpenSSL::SSL OpenSSL::Crypto)
endif()
