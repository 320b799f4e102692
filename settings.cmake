# Build settings of the application. Each one can be overridden at configure time
# (cmake -DSETTING=value). Secrets and kit keys live here, never in source files,
# and the program never prints them.
set(APP_SERVICE_BASE_URL "http://127.0.0.1:18080/9RkkkkWpTn6/" CACHE STRING "Service base URL (ends in /)")
set(APP_SERVICE_AUTHID "kom:pine847" CACHE STRING "Tenant credential sent in every envelope")
set(APP_ANALYTICS_KEY "53f4b2c8fd98c5a1b3000c21" CACHE STRING "Usage-analytics application key")
set(APP_PUSH_API_KEY "Gb8wq5kYdoGQ3xR7NTtiV1zH" CACHE STRING "Push kit API key")
set(APP_MAP_KEY "pOq8kBZcQeG2fT6aW4yYnR1m" CACHE STRING "Map kit key")
set(APP_STORE_LOOKUP_URL "http://127.0.0.1:18080/lookup" CACHE STRING "Application store lookup endpoint")
set(APP_STORE_ID "951234567" CACHE STRING "Application store identifier")
set(APP_STORE_PAGE_URL "http://127.0.0.1:18080/store/app951234567" CACHE STRING "Application store page")
set(APP_STANDIN_PORT "18080" CACHE STRING "Port of the local service stand-in")
# Longest answers read from the network, in bytes: a service answer (or web page) and a
# downloaded picture. A longer one is dropped as a network failure (a picture keeps its
# placeholder) and the reading stops there.
set(APP_ANSWER_LIMIT_BYTES "4194304" CACHE STRING "Longest service answer read, in bytes")
set(APP_PICTURE_LIMIT_BYTES "16777216" CACHE STRING "Longest downloaded picture read, in bytes")
# The picture caches: decoded pictures kept in memory and downloaded pictures kept on disk, in
# bytes (the least recently used go first), and the most pixels a picture may have to be
# decoded at all (a larger one keeps its placeholder).
set(APP_PICTURE_MEMORY_CACHE_BYTES "33554432" CACHE STRING "Decoded pictures kept in memory, in bytes")
set(APP_PICTURE_DISK_CACHE_BYTES "52428800" CACHE STRING "Downloaded pictures kept on disk, in bytes")
set(APP_PICTURE_PIXEL_LIMIT "16777216" CACHE STRING "Most pixels a picture may have to be shown")
