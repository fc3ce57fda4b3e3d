/* Preloaded into the sanitized run: libraries stay mapped until the process ends. Mesa's driver
   is unloaded at exit otherwise, and LeakSanitizer could then name neither the library nor the
   code behind the blocks it still holds. */
int dlclose(void *handle) {
  (void)handle;
  return 0;
}
