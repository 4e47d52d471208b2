package org.tumblenest.host.core;

/** The permission a gallery write needs on systems that still ask for one. */
public interface StoragePermission {
  /** The person's answer to the permission question. */
  interface Answer {
    void given(boolean granted);
  }

  boolean granted();

  /** Asks the person; {@code answer} hears whether it was granted, on any thread, exactly once. */
  void request(Answer answer);

  /** For systems where writing to the gallery needs no permission. */
  StoragePermission NOT_NEEDED =
      new StoragePermission() {
        @Override
        public boolean granted() {
          return true;
        }

        @Override
        public void request(Answer answer) {
          answer.given(true);
        }
      };
}
