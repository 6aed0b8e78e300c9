# The Windows installer: an MSI made by CPack's WiX generator on a Windows
# build machine (WiX Toolset 3.x on the PATH), after an MSVC build:
#
#   cmake --build build --config Release
#   cpack --config build/CPackConfig.cmake -G WIX
#
# It installs for the machine into "Program Files\Orvella": orvella.exe,
# orvella-cli.exe, app.dll and the Qt libraries and plugins they load
# (copied by windeployqt at install time), the look LUTs in bin\data, a
# Start-menu entry, and the project file type (the Orvella.Project ProgID,
# wix-patch.xml). FFmpeg is not bundled: the studio finds the user's own.

set(CPACK_GENERATOR WIX)
# Fixed for the product's lifetime: a new MSI with the same upgrade code
# replaces the installed version instead of installing beside it.
set(CPACK_WIX_UPGRADE_GUID "6C4F3D0E-2B7A-4F1C-9E55-1D8B0A3C7E21")
set(CPACK_WIX_PRODUCT_ICON "${PROJECT_SOURCE_DIR}/host/windows/orvella.ico")
set(CPACK_WIX_PROGRAM_MENU_FOLDER Orvella)
set(CPACK_PACKAGE_EXECUTABLES orvella Orvella)
set(CPACK_WIX_PATCH_FILE "${CMAKE_CURRENT_LIST_DIR}/wix-patch.xml")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_LIST_DIR}/licences.txt")

# The Qt runtime next to the programs, as windeployqt lays it out.
qt_generate_deploy_app_script(TARGET orvella
    FILENAME_VARIABLE orvella_deploy_script
    NO_UNSUPPORTED_PLATFORM_ERROR)
install(SCRIPT "${orvella_deploy_script}")
