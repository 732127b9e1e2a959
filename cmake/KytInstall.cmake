# What `cmake --install` puts under the prefix. The result can be moved: nothing in it names the prefix.
include(CMakePackageConfigHelpers)

set(public_libraries ZolCommon ZolGeometry Kyt RdbmsOverrides OdbcMapping)
set(package_folder lib/cmake/KytOdbc)

set_target_properties(${public_libraries} KytOdbc PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${public_libraries} EXPORT KytOdbcTargets LIBRARY DESTINATION lib INCLUDES DESTINATION include/kyt)

# The provider is loaded by name, never linked, and finds its scripts beside itself.
install(TARGETS KytOdbc LIBRARY DESTINATION lib)
install(DIRECTORY providers/GenericRdbms/src/Odbc/com DESTINATION lib FILES_MATCHING PATTERN "*.sql")

install(DIRECTORY platform/ providers/GenericRdbms/src/Odbc/SchemaMgr DESTINATION include/kyt FILES_MATCHING PATTERN "*.h")

install(EXPORT KytOdbcTargets NAMESPACE Kyt:: FILE KytOdbcConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(KytOdbcConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KytOdbcConfigVersion.cmake DESTINATION ${package_folder})
