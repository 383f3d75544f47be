# Shared fixtures are header-only.
