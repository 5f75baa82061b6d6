-- 0004 — app_settings: tabel key-value sederhana untuk pengaturan aplikasi.
-- Belum ada kunci wajib; tabel ini disiapkan agar setiap database
-- yang pernah dibuka aplikasi memiliki tempat pengaturan yang sama.
-- Teks ini bagian dari format database: jangan diubah.

CREATE TABLE `app_settings` (
  `key` text PRIMARY KEY NOT NULL,
  `value` text NOT NULL,
  `updated_at` integer NOT NULL
);
