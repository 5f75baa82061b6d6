-- 0002 — add `budgets` table untuk monthly budget tracker per kategori
-- expense (P7B.4). Variance vs actual dihitung di app layer dari transactions.

CREATE TABLE `budgets` (
  `id` text PRIMARY KEY NOT NULL,
  `category` text NOT NULL,
  `fiscal_month` text NOT NULL,
  `limit_amount` real NOT NULL,
  `notes` text,
  `created_at` integer NOT NULL,
  `updated_at` integer NOT NULL
);

CREATE INDEX `idx_budgets_fiscal_month` ON `budgets` (`fiscal_month`);
CREATE INDEX `idx_budgets_category` ON `budgets` (`category`);
CREATE UNIQUE INDEX `idx_budgets_cat_month` ON `budgets` (`category`, `fiscal_month`);
