ALTER TABLE `audit_logs` ADD `synced_at` integer;--> statement-breakpoint
ALTER TABLE `audit_logs` ADD `sync_attempts` integer DEFAULT 0 NOT NULL;--> statement-breakpoint
ALTER TABLE `audit_logs` ADD `last_sync_error` text;