# Fails when the archive ARCHIVE needs any symbol from Qt: a class, the Qt namespace,
# or one of its free functions (qt_assert, qHash...). Only undefined symbols count,
# since those are what would have to come from a Qt library at link time.
# Usage: cmake -DNM=<nm> -DARCHIVE=<lib.a> -P NoQtSymbols.cmake
if(NOT NM OR NOT EXISTS "${ARCHIVE}")
    message(FATAL_ERROR "needs NM and an existing ARCHIVE (got '${NM}', '${ARCHIVE}')")
endif()
execute_process(COMMAND "${NM}" -C --undefined-only "${ARCHIVE}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${ARCHIVE}")
endif()
# An empty listing would make the check pass vacuously, e.g. if nm printed nothing.
if(NOT symbols MATCHES "std::")
    message(FATAL_ERROR "no standard library symbols listed in ${ARCHIVE}: is it the core archive?")
endif()
string(REGEX MATCHALL "[^\n]*(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z0-9_]*::|Qt::|qt_|q[A-Z][A-Za-z]*\\()[^\n]*"
       qt_symbols "${symbols}")
if(qt_symbols)
    list(REMOVE_DUPLICATES qt_symbols)
    list(SUBLIST qt_symbols 0 20 qt_symbols)
    list(JOIN qt_symbols "\n" listing)
    message(FATAL_ERROR "${ARCHIVE} needs Qt, for instance:\n${listing}")
endif()
message(STATUS "${ARCHIVE} needs no Qt symbol")
