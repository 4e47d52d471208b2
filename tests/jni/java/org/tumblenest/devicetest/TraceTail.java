package org.tumblenest.devicetest;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Predicate;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** The trace a running entry writes, read as it grows: one JSON object a line. */
final class TraceTail {
  /** One event of the trace, with its fields read as text. */
  record Event(int index, String line) {
    String field(String name) {
      Matcher m = Pattern.compile("\"" + Pattern.quote(name) + "\":(\"((?:[^\"\\\\]|\\\\.)*)\"|[^,}]*)").matcher(line);
      if (!m.find()) return null;
      return m.group(2) != null ? m.group(2) : m.group(1);
    }

    String ev() { return field("ev"); }
    boolean is(String ev, String name, String value) { return ev.equals(ev()) && value.equals(field(name)); }
    long frame() { return Long.parseLong(field("frame")); }
  }

  private final Path path;
  private final List<Event> events = new ArrayList<>();
  private long read;
  private final ByteArrayOutputStream partial = new ByteArrayOutputStream();

  TraceTail(Path path) { this.path = path; }

  /** Events up to now. */
  int size() {
    poll();
    return events.size();
  }

  Event get(int index) { return events.get(index); }

  /** The first event from `from` on that matches, waiting for it up to `seconds`; fails the test otherwise. */
  Event await(int from, String what, Predicate<Event> wanted, double seconds) {
    long deadline = System.nanoTime() + (long) (seconds * 1e9);
    int next = from;
    while (true) {
      poll();
      for (; next < events.size(); ++next) {
        if (wanted.test(events.get(next))) return events.get(next);
      }
      if (System.nanoTime() > deadline) {
        throw new AssertionError("no " + what + " in the trace after event " + from + " within " + seconds + " s; its last events:\n"
            + tail(12));
      }
      try {
        Thread.sleep(10);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
        throw new AssertionError("interrupted waiting for " + what);
      }
    }
  }

  /** The events from `from` to now that match. */
  List<Event> since(int from, Predicate<Event> wanted) {
    poll();
    List<Event> found = new ArrayList<>();
    for (int i = from; i < events.size(); ++i) {
      if (wanted.test(events.get(i))) found.add(events.get(i));
    }
    return found;
  }

  String tail(int count) {
    StringBuilder text = new StringBuilder();
    for (int i = Math.max(0, events.size() - count); i < events.size(); ++i) text.append(events.get(i).line()).append('\n');
    return text.toString();
  }

  private void poll() {
    if (!Files.exists(path)) return;
    try (RandomAccessFile file = new RandomAccessFile(path.toFile(), "r")) {
      if (file.length() <= read) return;
      byte[] fresh = new byte[(int) (file.length() - read)];
      file.seek(read);
      file.readFully(fresh);
      read += fresh.length;
      partial.write(fresh, 0, fresh.length);
    } catch (IOException e) {
      throw new AssertionError("cannot read the trace " + path + ": " + e);
    }
    byte[] bytes = partial.toByteArray();
    int start = 0;
    for (int i = 0; i < bytes.length; ++i) {
      if (bytes[i] != '\n') continue;
      events.add(new Event(events.size(), new String(bytes, start, i - start, StandardCharsets.UTF_8)));
      start = i + 1;
    }
    partial.reset();
    partial.write(bytes, start, bytes.length - start);
  }
}
